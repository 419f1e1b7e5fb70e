#pragma once

#include <cstdint>
#include <map>
#include <span>

namespace vorn::sim {

// What a numbered key accepts: a byte or a word (two bytes, low byte first,
// signed) within its range, or a text of at most `size` bytes.
struct KeyRule {
  enum class Form { Byte, Word, Text };
  Form form = Form::Byte;
  int minimum = 0;
  int maximum = 0;
  std::uint8_t size = 0;  // text keys: the longest text taken
};

// The keys a numeric-key printer checks before it stores a setkey. A value it
// would not take leaves the key as it was, as a printer's own settings menu
// does; keys without a rule take whatever they are sent.
struct KeyRules {
  std::map<std::uint16_t, KeyRule> rules;
  // Keys are kept as soon as they are set, without a save command.
  bool savedOnSet = false;

  // Whether the printer takes `data` for the key.
  bool accepts(std::uint16_t key, std::span<const std::uint8_t> data) const;
};

}  // namespace vorn::sim
