#pragma once

#include <string>
#include <vector>

#include "cli/vornctl.h"

namespace vorn::cli {

// "capacity [--storage ram|flash]": reads the used and the remaining capacity
// of the printer's flash (or RAM), as the file and font managers do, and
// prints "used U, remaining R" (the printer's numbers, bytes on a Vorn
// printer). An empty answer to either is a printer error.
[[nodiscard]] int RunCapacityCommand(const std::vector<std::string>& words, const std::string& port,
                                     VornctlContext& context);

}  // namespace vorn::cli
