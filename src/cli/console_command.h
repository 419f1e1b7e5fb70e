#pragma once

#include <string>
#include <vector>

#include "cli/vornctl.h"

namespace vorn::cli {

// "console HEX...|--text T [--read N]": the command console without a window.
// The words after "console" are one hexadecimal page, read by the console's
// rules ("0x1B,0x40", "1b 40", "11B" for 1B); a bad item is refused as the
// console refuses it, with nothing sent. `--text` sends the text in the ANSI
// code page instead. The bytes go out through the ESC back-end; `--read N`
// waits the console's 1000 ms and prints up to N (1 to 256) answer bytes in
// hexadecimal.
[[nodiscard]] int RunConsoleCommand(const std::vector<std::string>& words, const std::string& port,
                                    VornctlContext& context);

}  // namespace vorn::cli
