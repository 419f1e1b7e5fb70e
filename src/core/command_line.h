#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorn {

// The language id chosen by a command-line switch ("-CN" 2052, "-EN" 1033, "-TW"
// 1028, "-JP" 1041, "-RU" 1049, "-PT" 1046, "-ES" 1034, "-KR" 1042; exact,
// case-sensitive), or the empty text for any other argument.
std::string LanguageIdOfSwitch(std::string_view argument);

// The language chosen on a command line: only the first argument after the
// program path counts. `arguments` holds the program path at index 0.
std::string CommandLineLanguageId(const std::vector<std::string>& arguments);

// True when any argument, the program path included, is exactly "-SwitchProgrammer".
[[nodiscard]] bool HasProgrammerSwitch(const std::vector<std::string>& arguments);

}  // namespace vorn
