#pragma once

#include <string>
#include <vector>

#include "cli/vornctl.h"

namespace vorn::cli {

// "print-test [--language TSPL|CPCL|ZPL|EPL|TEXT] [--text T] [--code-page CP]":
// prints a test text as the test-print dialogs build it: a TSPL label of 30 by
// 30 mm (the default), a CPCL page with one line per text line, a ZPL label
// (UTF-8 with code page 65001), an EPL job or plain text ending in LF. The
// text goes out in the code page (the system's ANSI code page by default); a
// text the code page cannot hold is refused with its characters named and
// nothing is sent.
[[nodiscard]] int RunPrintTest(const std::vector<std::string>& words, const std::string& port, VornctlContext& context);

}  // namespace vorn::cli
