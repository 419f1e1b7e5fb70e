#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorn::sim {

// A key channel line taken apart: `verb "name" arguments`. The utility sends
// names in double quotes; a name without quotes is read up to the next blank.
struct KeyLine {
  std::string verb;
  std::string name;       // without its quotes
  std::string arguments;  // everything after the name and its blank, as sent

  friend bool operator==(const KeyLine&, const KeyLine&) = default;
};

KeyLine ParseKeyLine(std::string_view body);

// The words of a command's arguments: each quoted word without its quotes,
// each other word up to the next blank.
std::vector<std::string> ArgumentWords(std::string_view arguments);

// The text inside one pair of double quotes that encloses all of it; the text
// as it stands otherwise.
std::string Unquoted(std::string_view text);

}  // namespace vorn::sim
