/*
 * Checks a setkey's data against the rule for its key; a key without a rule takes any data.
 */
#include "sim/key_rules.h"

namespace vorn::sim {

bool KeyRules::accepts(std::uint16_t key, std::span<const std::uint8_t> data) const {
  const auto found = rules.find(key);
  if (found == rules.end()) return true;
  const KeyRule& rule = found->second;
  switch (rule.form) {
    case KeyRule::Form::Byte:
      return data.size() == 1 && data[0] >= rule.minimum && data[0] <= rule.maximum;
    case KeyRule::Form::Word: {
      if (data.size() != 2) return false;
      // Reads the two bytes low byte first and signed, so FF FF is -1 and wordRule(-80, 80) takes
      // it.
      const auto value = static_cast<std::int16_t>(static_cast<std::uint16_t>(data[0] | (data[1] << 8)));
      return value >= rule.minimum && value <= rule.maximum;
    }
    case KeyRule::Form::Text: {
      std::size_t length = 0;
      while (length < data.size() && data[length] != 0) ++length;
      // Text is measured up to its first zero byte, so bytes after that terminator are not
      // counted.
      return length <= rule.size;
    }
  }
  return false;
}

}  // namespace vorn::sim
