#pragma once

#include <string>
#include <vector>

#include "cli/vornctl.h"

namespace vorn::cli {

// The exit code of "status" when the printer reports a condition that stops
// printing, so a production line can stop.
constexpr int kExitPrinterFault = 3;

// "status [--watch]": asks the printer's status block and prints each set
// condition as a word ("standby", "cover-open"), one a line. Exit 3 when one
// of them stops printing. With --watch it asks once a second, prints the
// conditions whenever they change, and ends (exit 3) when one stops printing.
[[nodiscard]] int RunStatusCommand(const std::vector<std::string>& words, const std::string& port,
                                   VornctlContext& context);

}  // namespace vorn::cli
