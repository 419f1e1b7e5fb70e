#pragma once

#include <string>
#include <vector>

#include "cli/vornctl.h"

namespace vorn::cli {

// "render JOB --language TSPL|ZPL|CPCL|EPL|TEXT [--dpi N] [--code-page N] [--stored DIR]
// --out LABEL.png": renders a job file to the labels a printer would print,
// no printer needed. Writes each label as a one-bit PNG (the second and later
// as LABEL-2.png, ...), prints a line for each and the notes on what was not
// drawn as stated. A job refused for its label size, or one that prints no
// label, is exit 1; a wrong command line exit 2.
[[nodiscard]] int RunRenderCommand(const std::vector<std::string>& words, VornctlContext& context);

}  // namespace vorn::cli
