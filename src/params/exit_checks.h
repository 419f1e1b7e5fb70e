#pragma once

#include <string>
#include <string_view>

namespace vorn {

// The limits of one numeric edit field, both included.
struct FieldLimits {
  long long minimum;
  long long maximum;
};

// What the exit check leaves in a field.
struct [[nodiscard]] ExitCheckResult {
  // False when the text is not a whole number; the caller reports it and stops.
  bool isNumber;
  // The field's new text: the limit as decimal text for a number beyond it,
  // otherwise the trimmed text as typed ("0" for an empty field).
  std::string text;

  bool operator==(const ExitCheckResult&) const = default;
};

// The exit check (`CheckValue`) of a numeric edit field that lost focus: the
// text is trimmed, an empty field becomes "0" before the range check. A whole
// number is an optional "-" followed by digits; one too long for any
// integer is beyond the limit on its side.
ExitCheckResult CheckFieldOnExit(std::string_view text, FieldLimits limits);

// The text without the blanks and control characters at both ends.
std::string_view TrimText(std::string_view text);

}  // namespace vorn
