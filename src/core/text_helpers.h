#pragma once

#include <string>
#include <string_view>

namespace vorn {

// Model lists carry a comma before the first name, between names and after the
// last: ",A,B,". A name is in the list when "," + name + "," occurs in it (plain,
// case-sensitive substring search).
[[nodiscard]] bool InList(std::string_view name, std::string_view list);

// The weaker test: name + "," occurs in the list (no leading comma required).
[[nodiscard]] bool InListTail(std::string_view name, std::string_view list);

// Number of non-overlapping occurrences of `part` in `text`, compared without
// regard to (ASCII) case; the search resumes after each occurrence. An empty
// `part` occurs nowhere.
[[nodiscard]] int CountOccurrences(std::string_view part, std::string_view text);

// True when the text holds exactly three "." and is a dotted IPv4 address.
[[nodiscard]] bool IsValidIPv4(std::string_view text);

// `text` with the first occurrence of `part` replaced by `value` (unchanged
// when `part` does not occur), as message texts fill their "{0}".
std::string ReplaceFirst(std::string text, std::string_view part, std::string_view value);

// ASCII lower-case copy, for comparisons without regard to case.
std::string AsciiLower(std::string_view text);

}  // namespace vorn
