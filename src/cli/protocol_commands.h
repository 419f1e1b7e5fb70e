#pragma once

#include <string>
#include <vector>

#include "cli/vornctl.h"

namespace vorn::cli {

// Runs one protocol command (detect, version, getval, setval, do, block,
// getkey, setkey) on the printer at `port`; `words` starts with the
// command word. Key and action names are given without quotes and sent with
// them. Exit codes as vornctl's: 0, 1 printer error (naming the port and the
// result), 2 usage error.
[[nodiscard]] int RunProtocolCommand(const std::vector<std::string>& words, const std::string& port,
                                     VornctlContext& context);

}  // namespace vorn::cli
