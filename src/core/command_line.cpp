/*
 * Maps command-line arguments to a language id and detects the programmer switch, always by exact
 * string comparison with no case folding or prefix matching.
 */
#include "core/command_line.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vorn {

std::string LanguageIdOfSwitch(std::string_view argument) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kSwitches = {{
      {"-CN", "2052"},
      {"-EN", "1033"},
      {"-TW", "1028"},
      {"-JP", "1041"},
      {"-RU", "1049"},
      {"-PT", "1046"},
      {"-ES", "1034"},
      {"-KR", "1042"},
  }};
  for (const auto& [name, id] : kSwitches) {
    if (argument == name) {
      return std::string(id);
    }
  }
  return {};
}

std::string CommandLineLanguageId(const std::vector<std::string>& arguments) {
  // Index 0 is the program path, so a bare command line, or a switch in any later position, gives
  // the empty id.
  return arguments.size() > 1 ? LanguageIdOfSwitch(arguments[1]) : std::string();
}

bool HasProgrammerSwitch(const std::vector<std::string>& arguments) {
  // Every argument is searched, index 0 included.
  return std::find(arguments.begin(), arguments.end(), "-SwitchProgrammer") != arguments.end();
}

}  // namespace vorn
