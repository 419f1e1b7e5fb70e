/*
 * Parses JSON text for tests into a ReadJson tree, using a recursive-descent Reader that walks a
 * string_view with a single position. readValue chooses by the first non-blank character and hands
 * off to the object, array, string or number reader. Those readers call readValue again for
 * members and items. Any error returns an empty optional that every caller passes up, so a parse
 * yields either the whole tree or nothing. Object members keep their order and any duplicates, and
 * at and keys read them in that order.
 */
#include "support/json_reader.h"

#include <cstdlib>

namespace vorn::test {

namespace {

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  std::optional<ReadJson> whole() {
    auto value = readValue();
    skipBlanks();
    // Text after a complete value, as in "1 2", makes the whole parse fail.
    if (!value || at_ != text_.size()) return std::nullopt;
    return value;
  }

 private:
  void skipBlanks() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
      ++at_;
  }
  bool take(char c) {
    skipBlanks();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  // No blanks are skipped and no word boundary is checked, so the caller must already be at the
  // word.
  bool takeWord(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  std::optional<ReadJson> readValue() {
    skipBlanks();
    if (at_ >= text_.size()) return std::nullopt;
    ReadJson value;
    const char c = text_[at_];
    if (c == '{') return readObject();
    if (c == '[') return readArray();
    if (c == '"') {
      auto text = readString();
      if (!text) return std::nullopt;
      value.kind = ReadJson::Kind::String;
      value.text = *text;
      return value;
    }
    // null leaves the default-constructed ReadJson as it is.
    if (takeWord("null")) return value;
    for (const bool flag : {true, false}) {
      if (takeWord(flag ? "true" : "false")) {
        value.kind = ReadJson::Kind::Bool;
        value.flag = flag;
        return value;
      }
    }
    return readNumber();
  }

  std::optional<ReadJson> readNumber() {
    const std::size_t start = at_;
    if (at_ < text_.size() && text_[at_] == '-') ++at_;
    const std::size_t digits = at_;
    while (at_ < text_.size() && std::string_view("0123456789.eE+-").find(text_[at_]) != std::string_view::npos) ++at_;
    // Something must follow an optional minus and it must be a digit, so "-", ".5" and "+1" are
    // refused.
    if (at_ == digits || text_[digits] < '0' || text_[digits] > '9') return std::nullopt;
    const std::string number(text_.substr(start, at_ - start));
    char* end = nullptr;
    ReadJson value;
    value.kind = ReadJson::Kind::Number;
    value.number = std::strtod(number.c_str(), &end);
    // strtod must use the whole run: "1-2" stops after the 1 and is refused.
    if (end != number.c_str() + number.size()) return std::nullopt;
    return value;
  }

  std::optional<ReadJson> readArray() {
    ++at_;
    ReadJson value;
    value.kind = ReadJson::Kind::Array;
    // After an empty array is handled, items must be separated by commas; a trailing comma fails
    // because readValue cannot read "]".
    if (take(']')) return value;
    do {
      auto item = readValue();
      if (!item) return std::nullopt;
      value.items.push_back(std::move(*item));
    } while (take(','));
    return take(']') ? std::optional(value) : std::nullopt;
  }

  std::optional<ReadJson> readObject() {
    ++at_;
    ReadJson value;
    value.kind = ReadJson::Kind::Object;
    if (take('}')) return value;
    do {
      skipBlanks();
      // Keys must be strings; the quote is checked here because readString assumes its position is
      // on one.
      if (at_ >= text_.size() || text_[at_] != '"') return std::nullopt;
      auto key = readString();
      if (!key || !take(':')) return std::nullopt;
      auto member = readValue();
      if (!member) return std::nullopt;
      value.members.emplace_back(std::move(*key), std::move(*member));
    } while (take(','));
    return take('}') ? std::optional(value) : std::nullopt;
  }

  static void appendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
      out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
      // Two bytes cover U+0080 to U+07FF: 0xE9 becomes C3 A9.
      out.push_back(static_cast<char>(0xC0 | (code >> 6)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
      // Three bytes cover the rest of the four-digit range: U+20AC becomes E2 82 AC.
      out.push_back(static_cast<char>(0xE0 | (code >> 12)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }

  // A string; its bytes must be UTF-8, which the escapes are decoded to.
  std::optional<std::string> readString() {
    ++at_;
    std::string out;
    while (at_ < text_.size()) {
      const auto c = static_cast<unsigned char>(text_[at_]);
      if (c == '"') {
        ++at_;
        return out;
      }
      // Raw control characters, newlines among them, must be escaped.
      if (c < 0x20) return std::nullopt;
      if (c == '\\') {
        if (++at_ >= text_.size()) return std::nullopt;
        const char escape = text_[at_++];
        const std::string_view simple = "\"\\/bfnrt";
        const std::string_view meaning = "\"\\/\b\f\n\r\t";
        if (const auto found = simple.find(escape); found != std::string_view::npos) {
          out.push_back(meaning[found]);
          continue;
        }
        if (escape != 'u' || at_ + 4 > text_.size()) return std::nullopt;
        const std::string hex(text_.substr(at_, 4));
        char* end = nullptr;
        const unsigned long code = std::strtoul(hex.c_str(), &end, 16);
        if (end != hex.c_str() + 4) return std::nullopt;
        appendUtf8(out, static_cast<unsigned>(code));
        at_ += 4;
        continue;
      }
      // The lead byte gives the sequence length; 0x80 to 0xC1 are continuation bytes or overlong
      // leads and are refused.
      const std::size_t length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
      if (length == 0 || at_ + length > text_.size()) return std::nullopt;
      for (std::size_t i = 1; i < length; ++i) {
        // Each following byte must be a continuation byte of the form 10xxxxxx.
        if ((static_cast<unsigned char>(text_[at_ + i]) & 0xC0) != 0x80) return std::nullopt;
      }
      out.append(text_.substr(at_, length));
      at_ += length;
    }
    // The text ended before the closing quote.
    return std::nullopt;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

// A linear search returns the first member with the key, or nullptr when none has it.
const ReadJson* ReadJson::at(std::string_view key) const {
  for (const auto& member : members) {
    if (member.first == key) return &member.second;
  }
  return nullptr;
}

std::vector<std::string> ReadJson::keys() const {
  std::vector<std::string> names;
  for (const auto& member : members) names.push_back(member.first);
  return names;
}

std::optional<ReadJson> ReadJsonText(std::string_view text) { return Reader(text).whole(); }

}  // namespace vorn::test
