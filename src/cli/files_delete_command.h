#pragma once

#include <string>
#include <vector>

#include "cli/vornctl.h"

namespace vorn::cli {

// "files delete CLASS NAME [--storage ram|flash]": sends the delete command
// line for NAME with its storage prefix ("E_" flash, the default; "R_" RAM),
// then, as the file manager does, asks up to 11 times, 50 ms apart, for the
// printer's "OK" (a read without a question). No "OK" is a printer error: the
// printer did not delete the file.
[[nodiscard]] int RunFilesDelete(const std::vector<std::string>& words, const std::string& port,
                                 VornctlContext& context);

}  // namespace vorn::cli
