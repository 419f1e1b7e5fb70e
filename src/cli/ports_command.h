#pragma once

#include <string>
#include <vector>

#include "cli/vornctl.h"

namespace vorn::cli {

// "ports": one line per port (name, device, identity); "ports add PATH": the COM
// number given to a serial device the operator names.
[[nodiscard]] int RunPorts(const std::vector<std::string>& arguments, VornctlContext& context);

}  // namespace vorn::cli
