#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vorn {

// A value is read into a buffer of 2048 characters, the last one holding the
// terminator: longer values are cut to this many Unicode characters.
inline constexpr std::size_t kMaxIniValueCharacters = 2047;

// The text of one INI file, read by the program's rules and indexed for fast
// lookups. The text is kept exactly as it came, so a change rewrites one line
// and leaves every other byte alone.
//
// Reading rules:
// - A line whose first non-blank character is "[" and that holds a "]" opens
//   the section named by the text between them (blanks around it removed);
//   text after the "]" does not count. A "[" line without "]" is ignored.
// - Any other line "key = value" gives a value: the key is the text before the
//   first "=", the value the text after it; blanks (space, tab, CR, LF, VT,
//   FF) around both are removed, then one pair of enclosing quotes (the same
//   character, " or ', at both ends of a value of two or more characters), then
//   the value is cut to kMaxIniValueCharacters characters (never inside a
//   UTF-8 sequence).
// - Section and key names match without regard to ASCII case.
// - Lines before the first section, lines without "=" and lines with an empty
//   key are ignored.
// - The first occurrence wins: a repeated key keeps its first value, and the
//   keys under a repeated section header are not seen at all.
class IniDocument {
 public:
  // `text` is UTF-8 without byte-order mark.
  explicit IniDocument(std::string text);

  const std::string& text() const { return *text_; }

  // The value of `key` in `section`; empty when either is missing.
  std::string_view value(std::string_view section, std::string_view key) const;
  // True when the section has a key spelled exactly `key`.
  [[nodiscard]] bool hasKey(std::string_view section, std::string_view key) const;
  // True when the section has a key matching `key` without regard to case.
  [[nodiscard]] bool hasKeyIgnoreCase(std::string_view section, std::string_view key) const;
  // The keys of `section` in file order, each once, spelled as first written;
  // empty when the section is missing.
  std::vector<std::string> keys(std::string_view section) const;

  // The text with `key` in `section` set to `value`, the document unchanged.
  // An existing key's line becomes "key=value" (the key spelled as in the
  // file); a new key goes after its section's last key line; a new section
  // goes at the end. Added lines use the file's line ending (that of its
  // first line; "\n" when it has none). A value that would not read back as
  // itself (blanks at its ends, enclosing quotes) is written in quotes.
  //
  // Nothing when the names or value could break the file's structure: CR or
  // LF anywhere, "=" in the key or "[" at its start, "]" in the section, an
  // empty key, blanks around a name (it could not be read back), or text that
  // is not UTF-8. Values come from outside (operators, printers), and this is
  // what stops them from adding lines, keys or sections of their own.
  std::optional<std::string> withValue(std::string_view section, std::string_view key, std::string_view value) const;

 private:
  struct FoldedHash {
    std::size_t operator()(std::string_view name) const;
  };
  struct FoldedEqual {
    bool operator()(std::string_view left, std::string_view right) const;
  };

  struct Key {
    std::string_view value;
    std::size_t lineBegin = 0;  // the line, without its line ending
    std::size_t lineEnd = 0;
    std::vector<std::string_view> laterSpellings;  // the same key repeated in another case
  };
  struct Section {
    // Where a new key goes: after the last key line (or the header), line ending included.
    std::size_t insertAt = 0;
    // Map keys are the first spelling of each key, as it stands in the text.
    std::unordered_map<std::string_view, Key, FoldedHash, FoldedEqual> keys;
  };

  void parse();
  const Key* find(std::string_view section, std::string_view key) const;

  // On the heap so that the views into it stay valid when the document moves.
  std::unique_ptr<const std::string> text_;
  std::unordered_map<std::string_view, Section, FoldedHash, FoldedEqual> sections_;
  std::string_view lineEnding_;
};

}  // namespace vorn
