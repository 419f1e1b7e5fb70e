/*
 * Turns hexadecimal words into bytes, two digits per byte with the high digit first. One bad word
 * rejects the whole input.
 */
#include "cli/hex_input.h"

namespace vorn::cli {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<Bytes> ParseHexWords(const std::vector<std::string>& words) {
  Bytes bytes;
  for (const std::string& word : words) {
    if (word.empty() || word.size() % 2 != 0) {
      return std::nullopt;
    }
    for (std::size_t i = 0; i < word.size(); i += 2) {
      const int high = hexDigit(word[i]);
      const int low = hexDigit(word[i + 1]);
      if (high < 0 || low < 0) {
        return std::nullopt;
      }
      // For example, "1b" gives 1 × 16 + 11 = 27, the byte 0x1B.
      bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
  }
  return bytes;
}

}  // namespace vorn::cli
