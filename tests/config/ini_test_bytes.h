#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes BytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

inline std::string StringOf(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// File bytes for UTF-16 text, made from a u"" literal by the compiler rather
// than by the conversions under test.
inline Bytes Utf16Bytes(std::u16string_view text, bool bigEndian, bool withMark) {
  Bytes bytes;
  const auto append = [&](char16_t unit) {
    const auto high = static_cast<std::uint8_t>(unit >> 8);
    const auto low = static_cast<std::uint8_t>(unit & 0xFF);
    bytes.push_back(bigEndian ? high : low);
    bytes.push_back(bigEndian ? low : high);
  };
  if (withMark) {
    append(u'\uFEFF');
  }
  for (const char16_t unit : text) {
    append(unit);
  }
  return bytes;
}

}  // namespace vorn::test
