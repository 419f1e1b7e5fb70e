/*
 * Parses INI text once into per-section hash maps of string views into the heap-held text, then
 * answers lookups and produces edited copies of that text. Names are matched through FoldedHash
 * and FoldedEqual, which both fold only ASCII A-Z, as the maps need equal names to hash alike.
 * parse records, for each key, the byte range of its line and, for each section, where a new key
 * would go. withValue splices the original text at those offsets, so each edit yields a new string
 * and the document itself is never modified.
 */
#include "config/ini_document.h"

#include <algorithm>

#include "core/code_page.h"

namespace vorn {
namespace {

constexpr std::string_view kBlanks = " \t\r\n\v\f";

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) {
    return {};
  }
  // find_last_not_of cannot return npos here, because at least one non-blank exists at `first`.
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Bytes of UTF-8 sequences (0x80 and up) pass through unchanged, so only ASCII letters match
// across case.
char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view WithoutEnclosingQuotes(std::string_view value) {
  // Both ends must be the same quote character: "abc' is kept as written, and a lone quote
  // character of size one is kept too.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// The value as far as the reader's buffer holds it. Counting lead bytes (all
// but 10xxxxxx) counts characters and cuts only before one.
std::string_view CutToReadableLength(std::string_view value) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // Example: é is the bytes C3 A9 and only C3 counts, so 2047 two-byte letters keep all 4094
    // bytes, and the cut falls just before the 2048th lead byte.
    const bool leadByte = (static_cast<unsigned char>(value[i]) & 0xC0) != 0x80;
    if (leadByte && ++characters > kMaxIniValueCharacters) {
      return value.substr(0, i);
    }
  }
  return value;
}

std::string_view ReadValue(std::string_view rawValue) {
  // Trimming first exposes the quotes, and the quotes are removed before counting, so they do not
  // use up the character limit.
  return CutToReadableLength(WithoutEnclosingQuotes(Trim(rawValue)));
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

bool IsWritableSection(std::string_view section) {
  // Outer blanks are refused because parse trims them, so the name could not be found again under
  // the spelling written.
  return IsValidUtf8(section) && !HasLineBreak(section) && section.find(']') == std::string_view::npos &&
         Trim(section) == section;
}

bool IsWritableKey(std::string_view key) {
  // A key starting with '[' would be read as a section header, and an '=' would split it at the
  // next parse.
  return IsValidUtf8(key) && !key.empty() && !HasLineBreak(key) && key.find('=') == std::string_view::npos &&
         key.front() != '[' && Trim(key) == key;
}

// The value as it must stand in the file to read back unchanged.
std::string StoredValue(std::string_view value) {
  // Example: the value " a" would read back as "a", so it is stored inside double quotes; reading
  // then trims nothing inside them and removes the quotes, giving " a" again.
  if (WithoutEnclosingQuotes(Trim(value)) == value) {
    return std::string(value);
  }
  std::string quoted;
  quoted.reserve(value.size() + 2);
  quoted.append("\"").append(value).append("\"");
  return quoted;
}

}  // namespace

std::size_t IniDocument::FoldedHash::operator()(std::string_view name) const {
  // FNV-1a over the case-folded bytes.
  std::size_t hash = 14695981039346656037ull;
  for (const char c : name) {
    hash = (hash ^ static_cast<unsigned char>(FoldAscii(c))) * 1099511628211ull;
  }
  return hash;
}

bool IniDocument::FoldedEqual::operator()(std::string_view left, std::string_view right) const {
  // The four-iterator std::equal also compares lengths, so a prefix never matches.
  return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                    [](char a, char b) { return FoldAscii(a) == FoldAscii(b); });
}

// parse runs only after text_ is set, since every view it stores points into that string.
IniDocument::IniDocument(std::string text) : text_(std::make_unique<const std::string>(std::move(text))) { parse(); }

void IniDocument::parse() {
  const std::string_view text = *text_;
  const std::size_t firstBreak = text.find('\n');
  // firstBreak > 0 guards the read of text[firstBreak - 1] when the text begins with a newline.
  lineEnding_ = firstBreak != std::string_view::npos && firstBreak > 0 && text[firstBreak - 1] == '\r' ? "\r\n" : "\n";

  // nullptr while no section is open or the open one is a repeat, so key lines in those places are
  // skipped.
  Section* current = nullptr;
  std::size_t begin = 0;
  while (begin < text.size()) {
    const std::size_t lineBreak = text.find('\n', begin);
    const std::size_t next = lineBreak == std::string_view::npos ? text.size() : lineBreak + 1;
    std::size_t end = lineBreak == std::string_view::npos ? text.size() : lineBreak;
    // Only a CR directly before the LF is dropped here; on a last line without LF, a trailing CR
    // is removed by Trim instead.
    if (lineBreak != std::string_view::npos && end > begin && text[end - 1] == '\r') {
      --end;
    }
    const std::string_view line = Trim(text.substr(begin, end - begin));
    if (!line.empty() && line.front() == '[') {
      const std::size_t close = line.find(']');
      if (close != std::string_view::npos) {
        // try_emplace leaves a repeated section's first entry alone, and added == false then
        // switches current off so the repeat's keys are skipped; "[]" opens the section with the
        // empty name.
        const auto [section, added] = sections_.try_emplace(Trim(line.substr(1, close - 1)));
        current = added ? &section->second : nullptr;
        if (current != nullptr) {
          // Just past the header line, so a section without keys gets new keys directly under its
          // header.
          current->insertAt = next;
        }
      }
    } else if (const std::size_t equals = line.find('='); current != nullptr && equals != std::string_view::npos) {
      const std::string_view name = Trim(line.substr(0, equals));
      if (!name.empty()) {
        const auto [key, added] =
            current->keys.try_emplace(name, Key{ReadValue(line.substr(equals + 1)), begin, end, {}});
        // A repeat spelled the same adds nothing; one in another case is kept so hasKey matches
        // that exact spelling, although its value is ignored.
        if (!added && key->first != name) {
          key->second.laterSpellings.push_back(name);
        }
        // Moved past every key line, repeats included, so a new key follows the section's last key
        // line.
        current->insertAt = next;
      }
    }
    begin = next;
  }
}

// A name asked for is trimmed of the same blanks as a name read, so a key
// whose text key ends in a blank ("FormGDL_err_Storage ") finds its line.
const IniDocument::Key* IniDocument::find(std::string_view section, std::string_view key) const {
  const auto foundSection = sections_.find(Trim(section));
  if (foundSection == sections_.end()) {
    return nullptr;
  }
  const auto foundKey = foundSection->second.keys.find(Trim(key));
  return foundKey == foundSection->second.keys.end() ? nullptr : &foundKey->second;
}

std::string_view IniDocument::value(std::string_view section, std::string_view key) const {
  const Key* found = find(section, key);
  // A missing key and a key with an empty value both give an empty view; hasKey tells them apart.
  return found == nullptr ? std::string_view() : found->value;
}

bool IniDocument::hasKeyIgnoreCase(std::string_view section, std::string_view key) const {
  return find(section, key) != nullptr;
}

std::vector<std::string> IniDocument::keys(std::string_view section) const {
  const auto foundSection = sections_.find(Trim(section));
  if (foundSection == sections_.end()) {
    return {};
  }
  // Map order is arbitrary, so keys are sorted by the offset of their first line to give file
  // order.
  std::vector<std::pair<std::size_t, std::string_view>> ordered;
  for (const auto& [name, key] : foundSection->second.keys) {
    ordered.emplace_back(key.lineBegin, name);
  }
  std::sort(ordered.begin(), ordered.end());
  std::vector<std::string> names;
  names.reserve(ordered.size());
  for (const auto& [line, name] : ordered) {
    names.emplace_back(name);
  }
  return names;
}

bool IniDocument::hasKey(std::string_view section, std::string_view rawKey) const {
  const auto foundSection = sections_.find(Trim(section));
  if (foundSection == sections_.end()) {
    return false;
  }
  const std::string_view key = Trim(rawKey);
  const auto foundKey = foundSection->second.keys.find(key);
  if (foundKey == foundSection->second.keys.end()) {
    return false;
  }
  const auto& later = foundKey->second.laterSpellings;
  // Exact match against the first spelling, stored as the map key, or against any later spelling
  // in another case.
  return foundKey->first == key || std::find(later.begin(), later.end(), key) != later.end();
}

std::optional<std::string> IniDocument::withValue(std::string_view section, std::string_view key,
                                                  std::string_view value) const {
  // Names are checked as given, untrimmed, so the spelling written is exactly the one read back.
  if (!IsWritableSection(section) || !IsWritableKey(key) || HasLineBreak(value) || !IsValidUtf8(value)) {
    return std::nullopt;
  }
  const std::string_view text = *text_;
  const std::string storedValue = StoredValue(value);
  const auto lineFor = [&](std::string_view spelling) { return std::string(spelling) + "=" + storedValue; };
  // Text cut at the end of a last line without line ending needs one before more is added.
  const auto breakBefore = [&](std::size_t at) {
    // Example: for text "[a]\nk=1" with the insertion point at its end, "\n" is added first so the
    // new line does not join "k=1".
    return at == text.size() && !text.empty() && text.back() != '\n' ? lineEnding_ : std::string_view();
  };

  std::string result;
  // Looked up untrimmed; IsWritableSection has already refused outer blanks, so this matches
  // find's trimmed lookup.
  const auto foundSection = sections_.find(section);
  if (foundSection == sections_.end()) {
    result.append(text).append(breakBefore(text.size()));
    result.append("[").append(section).append("]").append(lineEnding_);
    result.append(lineFor(key)).append(lineEnding_);
    return result;
  }
  const auto& keys = foundSection->second.keys;
  if (const auto foundKey = keys.find(key); foundKey != keys.end()) {
    const Key& existing = foundKey->second;
    result.append(text.substr(0, existing.lineBegin));
    // Only the first occurrence is rewritten; later repeats of the key stay in the text and stay
    // ignored by the reader.
    result.append(lineFor(foundKey->first));
    result.append(text.substr(existing.lineEnd));
    return result;
  }
  const std::size_t insertAt = foundSection->second.insertAt;
  result.append(text.substr(0, insertAt)).append(breakBefore(insertAt));
  result.append(lineFor(key)).append(lineEnding_);
  // Everything after the insertion point follows unchanged, including lines after the section's
  // last key line.
  result.append(text.substr(insertAt));
  return result;
}

}  // namespace vorn
