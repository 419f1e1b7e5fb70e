#pragma once

#include <string>
#include <vector>

#include "cli/vornctl.h"

namespace vorn::cli {

// "files list [fonts|bitmaps|labels|autoform]": asks the printer for its list
// of stored files of the class, or of each class, and prints one line per
// file: "STORAGE NAME" ("ram" for an entry beginning with R, "flash"
// otherwise; the name from the entry's third character on), with the class
// in front when every class is listed.
[[nodiscard]] int RunFilesList(const std::vector<std::string>& words, const std::string& port, VornctlContext& context);

// True for "fonts", "bitmaps", "labels" and "autoform".
[[nodiscard]] bool IsStoredFileClass(const std::string& word);

}  // namespace vorn::cli
