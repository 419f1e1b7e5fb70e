// Reads arbitrary bytes as answers to key reads (getval text, getkey text,
// byte and word): the text is valid UTF-8 without 00 bytes, one character per
// non-zero byte, and a word answer uses at most its first two bytes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/code_page.h"
#include "fuzz_require.h"
#include "protocol/answer_text.h"
#include "protocol/key_records.h"

using vorn::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> answer(data, size);
  const std::string text = vorn::AnswerText(answer);
  Require(vorn::IsValidUtf8(text));
  Require(text.find('\0') == std::string::npos);
  const auto nonZero =
      static_cast<std::size_t>(std::count_if(answer.begin(), answer.end(), [](std::uint8_t b) { return b != 0; }));
  const auto highBytes =
      static_cast<std::size_t>(std::count_if(answer.begin(), answer.end(), [](std::uint8_t b) { return b >= 0x80; }));
  Require(text.size() == nonZero + highBytes);

  const auto word = vorn::KeyWordFromAnswer(answer);
  Require(word.has_value() == (size > 0));
  if (size > 0) {
    const auto again = vorn::KeyWordFromAnswer(answer.first(std::min<std::size_t>(size, 2)));
    Require(again == word);
  }
  return 0;
}
