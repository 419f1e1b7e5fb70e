#pragma once

#include <string>
#include <vector>

#include "cli/vornctl.h"

namespace vorn::cli {

// "firmware ota FILE [--enter-ota]" sends a firmware image with the packet
// updater (the printer switched with 1D 75 55 AA, or with "do" "enter_ota");
// "firmware package FILE" lists a sectioned package and sends it; "firmware
// mode [--bytes]" switches the printer into its update mode with "ZZZDFUMODE"
// (or 1D 75 55 AA). A progress line shows on a terminal; a failure names the
// packet or section and the reason. `words` starts with "firmware".
[[nodiscard]] int RunFirmwareCommand(const std::vector<std::string>& words, const std::string& port,
                                     VornctlContext& context);

}  // namespace vorn::cli
