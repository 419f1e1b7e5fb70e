#pragma once

#include <string>
#include <vector>

#include "cli/vornctl.h"

namespace vorn::cli {

// "autoform on|off" switches the printer's automatic label mode as the file
// manager does: the mode set, the parameters saved, a second's pause, the
// printer restarted. `words` starts with "autoform".
[[nodiscard]] int RunAutoformCommand(const std::vector<std::string>& words, const std::string& port,
                                     VornctlContext& context);

}  // namespace vorn::cli
