/*
 * Helpers that read a job's values: trimming fields, parsing numbers and whole numbers within
 * kMaxJobDots, splitting at commas outside quotes, showing raw words safely in notes, and decoding
 * text as UTF-8 or the set code page.
 */
#include "render/job_values.h"

#include <cmath>
#include <cstdio>
#include <span>

#include "core/code_page.h"
#include "render/text_rasteriser.h"

namespace vorn::render {

std::string_view TrimField(std::string_view text) {
  // Carriage returns are trimmed with spaces and tabs, so lines ended by CR LF read the same.
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

std::optional<double> JobNumber(std::string_view text) {
  text = TrimField(text);
  std::size_t at = 0;
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    at = 1;
  }
  double value = 0;
  bool digits = false;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    value = value * 10 + (text[at] - '0');
    digits = true;
    // Stopping once the whole part passes kMaxJobDots keeps long digit runs from growing without
    // limit.
    if (value > kMaxJobDots) return std::nullopt;
  }
  if (at < text.size() && text[at] == '.') {
    double scale = 0.1;
    for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, scale /= 10) {
      value += (text[at] - '0') * scale;
      digits = true;
    }
  }
  // "12.5", ".5" and "5." are numbers, while "-", "3x" and an empty field are not.
  if (!digits || at != text.size()) return std::nullopt;
  return negative ? -value : value;
}

std::optional<long long> JobWhole(std::string_view text) {
  const std::optional<double> value = JobNumber(text);
  // "4.0" gives 4, but "4.5" gives nothing.
  if (!value || *value != std::floor(*value)) return std::nullopt;
  return static_cast<long long>(*value);
}

std::vector<std::string_view> SplitFields(std::string_view text) {
  std::vector<std::string_view> fields;
  bool quoted = false;
  std::size_t start = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    // Each quote turns quoting on or off, so commas inside quoted data stay in their field.
    if (text[at] == '"') quoted = !quoted;
    if (text[at] == ',' && !quoted) {
      fields.push_back(text.substr(start, at - start));
      start = at + 1;
    }
  }
  // The last field is always added, so an empty text gives one empty field.
  fields.push_back(text.substr(start));
  return fields;
}

std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

std::string ShownWord(std::string_view word) {
  std::string shown;
  // At most 40 bytes are shown. Bytes outside printable ASCII appear as \x and two hex digits.
  for (char c : word.substr(0, 40)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      shown.push_back(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      shown += hex;
    }
  }
  return shown;
}

std::u32string JobCharacters(std::string_view text, int codePage, bool& readable) {
  readable = true;
  if (IsValidUtf8(text)) return DecodeUtf8(text);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  if (const std::optional<std::string> read = CodePageToText(std::span(bytes, text.size()), codePage)) {
    return DecodeUtf8(*read);
  }
  // Text that is neither UTF-8 nor the code page is still decoded as UTF-8, and the caller is told
  // through `readable`.
  readable = false;
  return DecodeUtf8(text);
}

}  // namespace vorn::render
