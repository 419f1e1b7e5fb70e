/*
 * Trims typed text and checks it against a field's limits. The result says whether the text was a
 * whole number and gives the text the field should show.
 */
#include "params/exit_checks.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <system_error>

namespace vorn {

namespace {

// Any byte up to the space character counts as blank. The unsigned cast keeps bytes above 127 from
// counting.
bool isBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// One leading minus is allowed, so "-" alone and "+5" both fail.
bool isWholeNumber(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The value of a whole number, saturated at the ends of the integer range.
long long wholeNumberValue(std::string_view text) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // std::from_chars leaves the value unset when it overflows, so the sign picks the saturated end.
  // "99999999999999999999" becomes the maximum and is then clamped to the limit.
  if (error == std::errc::result_out_of_range) {
    return text.front() == '-' ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
  }
  return value;
}

}  // namespace

std::string_view TrimText(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// With limits {0, 255}, " 12 " gives {true, "12"}, "300" gives {true, "255"}, "-5" gives {true,
// "0"} and an empty field gives "0". Text that is not a number comes back trimmed with false.
ExitCheckResult CheckFieldOnExit(std::string_view text, FieldLimits limits) {
  std::string_view trimmed = TrimText(text);
  if (trimmed.empty()) trimmed = "0";
  if (!isWholeNumber(trimmed)) return {false, std::string(trimmed)};
  const long long value = wholeNumberValue(trimmed);
  if (value > limits.maximum) return {true, std::to_string(limits.maximum)};
  if (value < limits.minimum) return {true, std::to_string(limits.minimum)};
  return {true, std::string(trimmed)};
}

}  // namespace vorn
