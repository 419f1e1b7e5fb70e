/*
 * Reads and rewrites the operator's printer list, a text file of one "|"-separated printer per
 * line. Each file operation starts from ReadRawList, which loads the whole file, bounded by
 * kMaxPrinterListBytes, as raw lines plus whether it begins with a UTF-8 byte-order mark. Reading
 * decodes those lines with DecodeLine and splits them with ParsePrinterLine. The writers encode
 * entries with EncodeLine, refusing any entry that would not read back unchanged, and hand all
 * lines to WriteLines for one WriteFileAtomically call. The mark found on reading decides the
 * encoding used on writing, so a file keeps its encoding across edits.
 */
#include "config/printer_list.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <span>

#include "core/atomic_file.h"
#include "core/code_page.h"

namespace vorn {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";
constexpr char kFieldSeparator = '|';
constexpr std::size_t kFieldCount = 5;
// The longest character of any code page, in bytes.
constexpr std::size_t kMaxCharBytes = 4;

// The list file's lines as bytes, line ends removed, and its encoding.
struct RawList {
  // Decides both how lines are decoded and whether a rewrite puts the mark back.
  bool utf8 = false;  // the file starts with a UTF-8 byte-order mark
  std::vector<std::string> lines;
};

// A zero errno becomes EIO, so a kFileError status always carries a non-zero error.
PrinterListStatus FileError(int error) { return {PrinterListFault::kFileError, error != 0 ? error : EIO}; }

// The whole file; a missing file reads as no bytes.
PrinterListStatus ReadListBytes(const std::string& path, std::string& bytes) {
  bytes.clear();
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // Only ENOENT counts as an empty file; any other open failure, such as EACCES, is a fault.
    return errno == ENOENT ? PrinterListStatus{} : FileError(errno);
  }
  struct stat status {};
  PrinterListStatus result;
  if (fstat(fd, &status) != 0) {
    result = FileError(errno);
  } else if (!S_ISREG(status.st_mode)) {
    // Directories and other non-regular files are refused before reading; result is then not ok,
    // so the loop below never runs.
    result = FileError(S_ISDIR(status.st_mode) ? EISDIR : EINVAL);
  }
  char chunk[4096];
  while (result.ok()) {
    const ssize_t count = read(fd, chunk, sizeof chunk);
    // A read interrupted by a signal is retried, not reported.
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count < 0) {
      result = FileError(errno);
    } else if (count == 0) {
      break;
    } else if (bytes.size() + static_cast<std::size_t>(count) > kMaxPrinterListBytes) {
      result = {PrinterListFault::kTooLarge, 0};
    } else {
      bytes.append(chunk, static_cast<std::size_t>(count));
    }
  }
  // Reached on every path after a successful open, fault paths included.
  close(fd);
  if (!result.ok()) {
    bytes.clear();
  }
  return result;
}

PrinterListStatus ReadRawList(const std::string& path, RawList& list) {
  std::string bytes;
  const PrinterListStatus status = ReadListBytes(path, bytes);
  if (!status.ok()) {
    return status;
  }
  std::string_view rest = bytes;
  list.utf8 = rest.starts_with(kUtf8Bom);
  if (list.utf8) {
    rest.remove_prefix(kUtf8Bom.size());
  }
  // A last line without a line end is still kept, and a final "\n" adds no empty line: "a\r\nb\n"
  // gives the lines "a" and "b".
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    // Only one trailing CR is removed, so CR LF and LF lines read alike.
    if (line.ends_with('\r')) {
      line.remove_suffix(1);
    }
    // Blank lines stay in the raw list, so AppendPrinterEntry writes them back.
    list.lines.emplace_back(line);
  }
  return {};
}

// Blank after trimming spaces and control characters. No multi-byte character
// of an ANSI code page or UTF-8 uses such a byte, so the raw bytes can be tested.
bool IsBlankLine(std::string_view line) {
  for (const char byte : line) {
    // The cast keeps bytes 0x80 and above, negative where char is signed, from counting as blank.
    if (static_cast<unsigned char>(byte) > ' ') {
      return false;
    }
  }
  return true;
}

std::span<const std::uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// One line of the file as text: each byte sequence the code page does not
// hold becomes one "?" per byte.
std::string DecodeLine(std::string_view line, bool utf8, int codePage) {
  const int linePage = utf8 ? kCodePageUtf8 : codePage;
  // The whole line is tried first; only a line that fails to decode is taken apart.
  if (auto whole = CodePageToText(AsBytes(line), linePage)) {
    return std::move(*whole);
  }
  std::string text;
  std::size_t at = 0;
  while (at < line.size()) {
    std::size_t taken = 1;
    std::string character = "?";
    // Shortest sequence first: at each position lengths 1 to 4, bounded by the line's end, are
    // tried and the first that decodes is taken. If none does, one byte becomes "?" and decoding
    // resumes one byte later, so a byte X in "AXB" gives "A?B" when neither "X" nor "XB" decodes.
    for (std::size_t length = 1; length <= kMaxCharBytes && at + length <= line.size(); ++length) {
      if (auto decoded = CodePageToText(AsBytes(line.substr(at, length)), linePage)) {
        character = std::move(*decoded);
        taken = length;
        break;
      }
    }
    text += character;
    at += taken;
  }
  return text;
}

// The bytes of one line in the file's encoding, or nothing when the entry
// cannot be stored there.
std::optional<std::string> EncodeLine(const PrinterEntry& entry, bool utf8, int codePage) {
  const int linePage = utf8 ? kCodePageUtf8 : codePage;
  // Each field is checked on its own before joining, since a "|" inside a field would shift the
  // fields when read back.
  if (!IsStorablePrinterEntry(entry, linePage)) {
    return std::nullopt;
  }
  const auto bytes = TextToCodePage(FormatPrinterLine(entry), linePage);
  return std::string(bytes.begin(), bytes.end());
}

PrinterListStatus WriteLines(const std::string& path, bool utf8, const std::vector<std::string>& lines) {
  // The mark is written only when the file had one; every line, the last included, ends in CR LF.
  std::string bytes(utf8 ? kUtf8Bom : std::string_view());
  for (const std::string& line : lines) {
    bytes.append(line).append(kLineEnd);
  }
  const FileReplaceResult written = WriteFileAtomically(path, AsBytes(bytes));
  return written.ok() ? PrinterListStatus{} : FileError(written.error);
}

PrinterListStatus NotStorable() { return {PrinterListFault::kNotStorable, 0}; }

}  // namespace

PrinterEntry ParsePrinterLine(std::string_view line) {
  std::vector<std::string> fields;
  // Splitting stops at five fields: "a|b|c|d|e|f" gives "a" to "e" and drops "f", while "P1|USB"
  // stops at the end of the line and the resize leaves the last three fields empty.
  while (fields.size() < kFieldCount) {
    const std::size_t end = line.find(kFieldSeparator);
    fields.emplace_back(line.substr(0, end));
    if (end == std::string_view::npos) {
      break;
    }
    line.remove_prefix(end + 1);
  }
  fields.resize(kFieldCount);
  return {fields[0], fields[1], fields[2], fields[3], fields[4]};
}

std::string FormatPrinterLine(const PrinterEntry& entry) {
  return std::string(entry.name)
      .append(1, kFieldSeparator)
      .append(entry.portType)
      .append(1, kFieldSeparator)
      .append(entry.portString)
      .append(1, kFieldSeparator)
      .append(entry.notes)
      .append(1, kFieldSeparator)
      .append(entry.version);
}

bool IsStorablePrinterField(std::string_view text, int codePage) {
  // These tests come first because the round trip alone would accept "|" and line breaks; the
  // round trip then catches characters the code page replaces, as the text must come back byte for
  // byte.
  if (!IsValidUtf8(text) || text.find_first_of("|\r\n") != std::string_view::npos) {
    return false;
  }
  const auto bytes = TextToCodePage(text, codePage);
  const auto back = CodePageToText(bytes, codePage);
  return back && *back == text;
}

bool IsStorablePrinterEntry(const PrinterEntry& entry, int codePage) {
  for (const std::string* field : {&entry.name, &entry.portType, &entry.portString, &entry.notes, &entry.version}) {
    if (!IsStorablePrinterField(*field, codePage)) {
      return false;
    }
  }
  return true;
}

PrinterEntry DefaultPrinterEntry(std::string_view firstModelName) {
  return {std::string(firstModelName), "USB", "USB", "", ""};
}

PrinterListStatus ReadPrinterList(const std::string& path, int codePage, std::vector<PrinterEntry>& entries) {
  // Cleared first, so a fault returns no entries rather than stale ones.
  entries.clear();
  RawList list;
  const PrinterListStatus status = ReadRawList(path, list);
  if (!status.ok()) {
    return status;
  }
  for (const std::string& line : list.lines) {
    if (!IsBlankLine(line)) {
      // Blank lines are skipped, so entry positions count only non-blank lines, as
      // ReplacePrinterEntry counts them.
      entries.push_back(ParsePrinterLine(DecodeLine(line, list.utf8, codePage)));
    }
  }
  return {};
}

PrinterListLoad LoadPrinterList(const std::string& path, std::string_view firstModelName, int codePage) {
  PrinterListLoad load;
  load.readStatus = ReadPrinterList(path, codePage, load.entries);
  // Any entry, even one holding "?" from DecodeLine, leaves the file alone; writeStatus then stays
  // ok with wroteDefault false.
  if (!load.entries.empty()) {
    return load;
  }
  const PrinterEntry fallback = DefaultPrinterEntry(firstModelName);
  load.entries.push_back(fallback);
  // After a read fault the default is listed but not written, and writeStatus stays ok with
  // wroteDefault false.
  if (!load.readStatus.ok()) {
    return load;
  }
  // The default is encoded in codePage without a byte-order mark; a model name the code page
  // cannot hold gives kNotStorable instead of a write.
  const auto line = EncodeLine(fallback, false, codePage);
  load.writeStatus = line ? WriteLines(path, false, {*line}) : NotStorable();
  load.wroteDefault = load.writeStatus.ok();
  return load;
}

PrinterListStatus SavePrinterList(const std::string& path, const std::vector<PrinterEntry>& entries, int codePage) {
  RawList old;
  // The old file is read only for its byte-order mark and to refuse one that is unreadable or too
  // large; its lines are discarded.
  const PrinterListStatus status = ReadRawList(path, old);
  if (!status.ok()) {
    return status;
  }
  std::vector<std::string> lines{""};
  // Every entry is encoded before the single write, so one unstorable entry leaves the file
  // untouched.
  for (const PrinterEntry& entry : entries) {
    auto line = EncodeLine(entry, old.utf8, codePage);
    if (!line) {
      return NotStorable();
    }
    lines.push_back(std::move(*line));
  }
  return WriteLines(path, old.utf8, lines);
}

PrinterListStatus AppendPrinterEntry(const std::string& path, const PrinterEntry& entry, int codePage) {
  RawList list;
  const PrinterListStatus status = ReadRawList(path, list);
  if (!status.ok()) {
    return status;
  }
  // A missing file reads as no lines and no mark, so the new file holds just this line in
  // codePage; existing lines, blank ones included, are written back as read.
  auto line = EncodeLine(entry, list.utf8, codePage);
  if (!line) {
    return NotStorable();
  }
  list.lines.push_back(std::move(*line));
  return WriteLines(path, list.utf8, list.lines);
}

PrinterListStatus ReplacePrinterEntry(const std::string& path, std::size_t index, const PrinterEntry& entry,
                                      int codePage) {
  RawList list;
  const PrinterListStatus status = ReadRawList(path, list);
  if (!status.ok()) {
    return status;
  }
  std::vector<std::string> lines;
  // Blank lines are dropped here and are not in the rewritten file; index counts the same
  // non-blank lines that ReadPrinterList turns into entries.
  for (std::string& line : list.lines) {
    if (!IsBlankLine(line)) {
      lines.push_back(std::move(line));
    }
  }
  // An index past the last non-blank line is refused before anything is encoded or written.
  if (index >= lines.size()) {
    return {PrinterListFault::kNoSuchEntry, 0};
  }
  auto line = EncodeLine(entry, list.utf8, codePage);
  if (!line) {
    return NotStorable();
  }
  lines[index] = std::move(*line);
  return WriteLines(path, list.utf8, lines);
}

}  // namespace vorn
