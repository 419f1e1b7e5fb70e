#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vorn::test {

// Every include in the source tree under `sourceRoot` that breaks the layering:
// a Qt header outside the windows and the desktop program, or a layer that
// includes a higher layer (or a sibling). One line per violation:
// "file: includes what".
std::vector<std::string> LayerViolations(const std::filesystem::path& sourceRoot);

}  // namespace vorn::test
