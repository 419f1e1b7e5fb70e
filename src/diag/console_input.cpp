/*
 * Turns the console's page text and number fields into bytes or normalised strings, and back.
 * items() splits hexadecimal pages at blanks. CreateSendByteArray accepts items of any length
 * through lowByte, while HexPageToText needs whole bytes through wholeByte. Text pages pass
 * through the system ANSI code page. wholeNumber parses number fields, and the ...Value functions
 * rely on the ...OnExit functions returning a parseable number.
 */
#include "diag/console_input.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "core/code_page.h"

namespace vorn {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Replaced text is not scanned again: replaceAll("0x0x1", "0x", "") gives "1".
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  std::size_t start = 0;
  for (std::size_t at = text.find(from); at != std::string_view::npos; at = text.find(from, start)) {
    result.append(text.substr(start, at - start)).append(to);
    start = at + from.size();
  }
  return result.append(text.substr(start));
}

std::string_view trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// The non-empty items between single blanks.
std::vector<std::string> items(std::string_view text) {
  std::vector<std::string> found;
  std::size_t start = 0;
  // Using `<=` takes the last item, which has no trailing blank. Runs of blanks give empty pieces,
  // which are skipped, so "1B  40" gives "1B" and "40". Tabs do not split items.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    if (end > start) found.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return found;
}

// The low 8 bits of a hexadecimal number of any length; nothing when the item
// holds anything but hexadecimal digits.
std::optional<std::uint8_t> lowByte(std::string_view item) {
  if (item.empty()) return std::nullopt;
  unsigned value = 0;
  for (char c : item) {
    const int digit = hexDigit(c);
    if (digit < 0) return std::nullopt;
    // The value is masked after every digit, so it stays within a byte whatever the length: "11B"
    // gives 1, then 0x11, then 0x11B & 0xFF = 0x1B.
    value = (value * 16 + static_cast<unsigned>(digit)) & 0xFF;
  }
  return static_cast<std::uint8_t>(value);
}

// A whole byte in hexadecimal (leading zeros allowed, at most FF).
std::optional<std::uint8_t> wholeByte(std::string_view item) {
  std::string_view digits = item;
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  if (digits.size() > 2) return std::nullopt;
  return lowByte(digits);
}

std::optional<long long> wholeNumber(std::string_view text) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A partial parse such as "12a" is rejected, and so are empty text and a leading '+'. A minus
  // sign is accepted and left to the callers.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

HexPage CreateSendByteArray(std::string_view pageText) {
  // Only CR LF pairs become blanks. A lone CR or LF inside the page stays in its item, and
  // hexDigit then rejects that item.
  const std::string text = replaceAll(replaceAll(replaceAll(pageText, "0x", ""), "\r\n", " "), ",", " ");
  const std::vector<std::string> found = items(trimmed(text));
  HexPage page;
  for (std::size_t at = 0; at < found.size(); ++at) {
    const std::optional<std::uint8_t> byte = lowByte(found[at]);
    if (!byte) {
      // The bytes parsed so far are discarded, so a page with a bad item sends nothing.
      page.bytes.clear();
      page.error = HexItemError{at, found[at]};
      return page;
    }
    page.bytes.push_back(*byte);
  }
  return page;
}

std::string CommandErrorDetail(const HexItemError& error) { return std::to_string(error.position) + "|" + error.item; }

Bytes TextPageBytes(std::string_view pageText) { return TextToCodePage(pageText, SystemAnsiCodePage()); }

std::string TextPageToHex(std::string_view pageText) { return BytesToHex(TextPageBytes(pageText)); }

std::optional<std::string> HexPageToText(std::string_view pageText) {
  Bytes bytes;
  for (const std::string& item : items(pageText)) {
    const std::optional<std::uint8_t> byte = wholeByte(item);
    // A 00 byte makes the whole conversion fail, because the page text cannot hold it.
    if (!byte || *byte == 0) return std::nullopt;
    bytes.push_back(*byte);
  }
  std::string text;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    // Bytes up to 126 map one to one to characters. Higher bytes take the next byte with them.
    if (bytes[at] <= 126) {
      text.push_back(static_cast<char>(bytes[at]));
      continue;
    }
    if (at + 1 == bytes.size()) return std::nullopt;
    const std::optional<std::string> character = CodePageToText(std::span(bytes).subspan(at, 2), SystemAnsiCodePage());
    if (!character) return std::nullopt;
    text += *character;
    ++at;
  }
  return text;
}

std::optional<std::string> FileToPage(const Bytes& file, bool hexMode) {
  if (hexMode) return BytesToHex(file);
  // The ANSI code page is tried first. Only bytes it cannot decode are then tried as UTF-8.
  if (std::optional<std::string> text = CodePageToText(file, SystemAnsiCodePage())) return text;
  const std::string asIs(file.begin(), file.end());
  if (IsValidUtf8(asIs)) return asIs;
  return std::nullopt;
}

std::string IntervalOnExit(std::string_view text) {
  const std::string field = text.empty() ? "0" : std::string(text);
  const std::optional<long long> value = wholeNumber(field);
  // "" becomes "0", and 0 is below 100, so the field becomes "100". "abc" also becomes "100", and
  // "250" stays as typed.
  return value && *value >= 100 ? field : "100";
}

std::string ReadLengthOnExit(std::string_view text) {
  const std::string field = text.empty() ? "0" : std::string(text);
  const std::optional<long long> value = wholeNumber(field);
  // "0" and "-3" become "1", "300" becomes "256", and "42" stays.
  if (!value || *value <= 0) return "1";
  return *value > 256 ? "256" : field;
}

// The dereference relies on IntervalOnExit returning either the field after it parsed, or "100".
int IntervalValue(std::string_view text) { return static_cast<int>(*wholeNumber(IntervalOnExit(text))); }

std::size_t ReadLengthValue(std::string_view text) {
  return static_cast<std::size_t>(*wholeNumber(ReadLengthOnExit(text)));
}

bool NumberFieldTakes(char32_t key) {
  return (key >= U'0' && key <= U'9') || key == kKeyBackspace || key == kKeyEnter || key == kKeyDelete;
}

bool HexPageTakes(char32_t key) {
  // Hexadecimal digits typed in either case are allowed, along with the blank that separates
  // items.
  return NumberFieldTakes(key) || key == U' ' || (key >= U'A' && key <= U'F') || (key >= U'a' && key <= U'f');
}

}  // namespace vorn
