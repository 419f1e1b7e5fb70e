/*
 * Turns a printer's raw answer bytes into a UTF-8 string, dropping the 00 bytes that pad or end
 * the answer.
 */
#include "protocol/answer_text.h"

namespace vorn {

std::string AnswerText(std::span<const std::uint8_t> bytes) {
  std::string text;
  for (const std::uint8_t byte : bytes) {
    if (byte == 0) {
      continue;
    }
    if (byte < 0x80) {
      text.push_back(static_cast<char>(byte));
    } else {
      // Bytes 80 to FF become two UTF-8 bytes. For example, E9 gives C0|3 = C3 and then 80|29 =
      // A9, so the text holds C3 A9, which is U+00E9.
      text.push_back(static_cast<char>(0xC0 | (byte >> 6)));
      text.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
    }
  }
  return text;
}

}  // namespace vorn
