#pragma once

#include <string>
#include <vector>

#include "cli/vornctl.h"

namespace vorn::cli {

// "files print CLASS NAME [--storage ram|flash]": prints a stored file as the
// file manager does: an image ("bitmaps") by its name alone, a template
// ("labels") by its name with the storage prefix, the auto template
// ("autoform") by the name its list gives. The printer answers nothing.
[[nodiscard]] int RunFilesPrint(const std::vector<std::string>& words, const std::string& port,
                                VornctlContext& context);

}  // namespace vorn::cli
