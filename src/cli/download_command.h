#pragma once

#include <string>
#include <vector>

#include "cli/vornctl.h"

namespace vorn::cli {

// "download font FILE [--storage ram|flash] [--fast]" stores a font with the
// font manager's worker sender; "download fontlib FILE --charset
// gbk|big5|jis|euc|ascii [--fast]" sends a font library with the timer
// sender. A font's name passes the font manager's name check and its size
// the room left in the chosen storage, as in the window. Both announce the
// file, wait for the printer's "OK" and send the
// frames; a progress line shows on a terminal. On failure the message names
// the step, the frame and the reason. `words` starts with "download".
[[nodiscard]] int RunDownloadCommand(const std::vector<std::string>& words, const std::string& port,
                                     VornctlContext& context);

}  // namespace vorn::cli
