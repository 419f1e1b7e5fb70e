#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace vorn {

// A printer's text answer: every non-zero byte, in order, as the character with
// that code (no code-page conversion). Bytes 80 to FF are the characters U+0080
// to U+00FF, so the text is always valid UTF-8 whatever the printer sent.
std::string AnswerText(std::span<const std::uint8_t> bytes);

}  // namespace vorn
