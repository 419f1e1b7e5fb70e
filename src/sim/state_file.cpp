/*
 * Keeps a virtual printer's settings and stored-file list in a text file between runs. LoadState
 * checks the header line, then offers each later line first to readFileEntry (the "files", "file"
 * and "fontlib" lines) and then to readEntry (the "value", "key" and "block" lines), gathering
 * everything into a copy of the settings and a StoredFiles list. Only when every line has parsed
 * does it commit the settings and, if a "files" line was seen, hand the list to the storage.
 * SaveState writes the same kinds of line back, always including "files", and replaces the file in
 * one step.
 */
#include "sim/state_file.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "core/atomic_file.h"
#include "core/file_system.h"

namespace vorn::sim {

namespace {

// The first line must equal this text exactly; any other first line, even one with trailing
// spaces, makes LoadState fail.
constexpr const char* kHeader = "vorn-printer-sim state 1";

// Two uppercase digits a byte, high nibble first, so byte 0x3A becomes "3A" and an empty input an
// empty string.
std::string hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (const char c : bytes) {
    const auto byte = static_cast<std::uint8_t>(c);
    text.push_back(kDigits[byte >> 4]);
    text.push_back(kDigits[byte & 0x0F]);
  }
  return text;
}

std::string hex(const Bytes& bytes) {
  return hex(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Accepts either letter case, since from_chars in base 16 reads both; an odd length or any pair
// that is not two hex digits gives nothing. Empty text gives an empty result, which is how a
// missing value word reads as an empty value.
std::optional<std::string> unhex(const std::string& text) {
  if (text.size() % 2 != 0) {
    return std::nullopt;
  }
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
    if (error != std::errc() || end != text.data() + i + 2) {
      return std::nullopt;
    }
    bytes.push_back(static_cast<char>(value));
  }
  return bytes;
}

// Returns false so that callers can end with "return fail(...)" and report "PATH: WHAT" in one
// step.
bool fail(std::string& error, const std::string& path, const std::string& what) {
  error = std::string(path).append(": ").append(what);
  return false;
}

// One entry line laid over the settings; false when it is not one. An empty
// value has no hexadecimal word.
bool readEntry(const std::string& line, PrinterSettings& settings) {
  // Extra words are read into `more` only to reject the line; a missing word stays empty. Every
  // check comes before any assignment, so a rejected line leaves `settings` untouched.
  std::istringstream words(line);
  std::string kind;
  std::string first;
  std::string second;
  std::string more;
  words >> kind >> first >> second >> more;
  const auto firstBytes = unhex(first);
  const auto secondBytes = unhex(second);
  // An empty second word passes as an empty value, so "value 41" stores an empty value under name
  // byte 0x41.
  if (first.empty() || !secondBytes || !more.empty()) {
    return false;
  }
  if (kind == "block" || kind == "value") {
    if (!firstBytes || (kind == "block" && !second.empty())) {
      return false;
    }
    if (kind == "block") {
      settings.block.assign(firstBytes->begin(), firstBytes->end());
    } else {
      // A later line with the same name replaces the earlier one.
      settings.values.insert_or_assign(*firstBytes, *secondBytes);
    }
    return true;
  }
  unsigned number = 0;
  // Key numbers are decimal, not hexadecimal: "key 7 0A0B" stores the bytes 0A 0B under key 7. A
  // sign, a trailing character or a value above 65535 rejects the line.
  const auto [end, error] = std::from_chars(first.data(), first.data() + first.size(), number);
  if (kind != "key" || error != std::errc() || end != first.data() + first.size() || number > 0xFFFF) {
    return false;
  }
  settings.keys.insert_or_assign(static_cast<std::uint16_t>(number), Bytes(secondBytes->begin(), secondBytes->end()));
  return true;
}

// The stored files a state file lists.
struct StoredFiles {
  // Set by a bare "files" line; LoadState replaces the storage only when it is true, even if no
  // "file" line follows.
  bool listed = false;
  std::vector<StoredFile> files;
  std::map<std::string, std::uint64_t> fontLibraries;
};

// The whole text must be decimal digits; a number beyond 64 bits makes from_chars report out of
// range, so it is rejected.
std::optional<std::uint64_t> size(const std::string& text) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

// A line of the stored-file list; false when it is not one.
bool readFileEntry(const std::string& line, StoredFiles& stored) {
  std::istringstream words(line);
  std::string kind;
  std::string first;
  std::string second;
  std::string third;
  std::string fourth;
  std::string more;
  words >> kind >> first >> second >> third >> fourth >> more;
  // "files" followed by any word falls through and is rejected by both readers.
  if (kind == "files" && first.empty()) {
    stored.listed = true;
    return true;
  }
  if (kind == "fontlib") {
    const auto charset = unhex(first);
    const auto bytes = size(second);
    // A third word rejects the line, and it also guarantees that no fourth word was read.
    if (!charset || charset->empty() || !bytes || !third.empty()) {
      return false;
    }
    stored.fontLibraries.insert_or_assign(*charset, *bytes);
    return true;
  }
  const auto name = unhex(third);
  const auto bytes = size(fourth);
  // The class must pass IsFileClass, R selects RAM and E flash, and the name must decode to at
  // least one byte. Nothing is added until every check has passed.
  if (kind != "file" || !IsFileClass(first) || (second != "R" && second != "E") || !name || name->empty() || !bytes ||
      !more.empty()) {
    return false;
  }
  stored.files.push_back({first, second == "R" ? Storage::Ram : Storage::Flash, *name, *bytes});
  return true;
}

}  // namespace

bool LoadState(const std::string& path, PrinterSettings& settings, FileStorage& storage, std::string& error) {
  // With no file, nothing changes and the model's own settings and files stay.
  if (!FileExists(path)) {
    return true;
  }
  // Lines split on '\n' only, so a line ending with '\r' keeps that byte, and a header line ending
  // that way does not match.
  std::ifstream file(path, std::ios::binary);
  std::string line;
  if (!file || !std::getline(file, line) || line != kHeader) {
    return fail(error, path, "not a state file of vorn-printer-sim");
  }
  // Parsing into a copy means a bad line leaves the caller's settings as they were. Starting from
  // the current settings keeps every entry that the file does not mention.
  PrinterSettings loaded = settings;
  StoredFiles stored;
  int number = 1;
  while (std::getline(file, line)) {
    ++number;
    // Empty lines are skipped. A line is an error only when neither reader accepts it, and a
    // reader that rejects a line changes nothing.
    if (!line.empty() && !readFileEntry(line, stored) && !readEntry(line, loaded)) {
      return fail(error, path, std::string("line ").append(std::to_string(number)).append(" is not a state entry"));
    }
  }
  settings = std::move(loaded);
  // Without a "files" line, the files the model starts with stay in storage.
  if (stored.listed) {
    storage.restore(std::move(stored.files), std::move(stored.fontLibraries));
  }
  return true;
}

bool SaveState(const std::string& path, const PrinterSettings& settings, const FileStorage& storage,
               std::string& error) {
  // Lines are written in the order values, keys, block, files, font libraries. Because "files" is
  // always written, loading this file always replaces the stored-file list.
  std::string text = std::string(kHeader).append("\n");
  for (const auto& [name, value] : settings.values) {
    text.append("value ").append(hex(name)).append(" ").append(hex(value)).append("\n");
  }
  for (const auto& [number, value] : settings.keys) {
    text.append("key ").append(std::to_string(number)).append(" ").append(hex(value)).append("\n");
  }
  text.append("block ").append(hex(settings.block)).append("\n");
  text.append("files\n");
  for (const auto& file : storage.files()) {
    text.append("file ")
        .append(file.fileClass)
        .append(file.storage == Storage::Ram ? " R " : " E ")
        .append(hex(std::string_view(file.name)))
        .append(" ")
        .append(std::to_string(file.size))
        .append("\n");
  }
  for (const auto& [charset, bytes] : storage.fontLibraries()) {
    text.append("fontlib ")
        .append(hex(std::string_view(charset)))
        .append(" ")
        .append(std::to_string(bytes))
        .append("\n");
  }

  // A crash or a full disk part-way leaves the state saved before, whole.
  const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  // The text is built whole in memory first, so the file is written in a single call.
  const FileReplaceResult written = WriteFileAtomically(path, bytes);
  if (!written.ok()) {
    // The error reported is the system message for the errno value that the write returned.
    return fail(error, path, std::strerror(written.error));
  }
  return true;
}

}  // namespace vorn::sim
