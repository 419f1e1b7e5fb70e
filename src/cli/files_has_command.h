#pragma once

#include <string>
#include <vector>

#include "cli/vornctl.h"

namespace vorn::cli {

// "files has font|image|template FILE [--storage ram|flash] [--language
// ZPL|DPL|EPL|TSPL]": whether the printer lists, in the storage (flash by
// default), the name a download of FILE stores it under (a font by its file
// name, an image as NAME.GRF, a template as NAME.LANGUAGE.prn). Prints
// "STORAGE NAME: stored" or "STORAGE NAME: not stored"; only the class's list
// is asked, nothing is stored or deleted. `words` starts with "files".
[[nodiscard]] int RunFilesHas(const std::vector<std::string>& words, const std::string& port, VornctlContext& context);

}  // namespace vorn::cli
