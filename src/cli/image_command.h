#pragma once

#include <string>
#include <vector>

#include "cli/vornctl.h"

namespace vorn::cli {

// "image convert FILE --out OUT.bmp [--scale F] [--dither]": converts an image
// as the file manager does before a download and writes the one-bit bitmap
// the printer would get, so it can be checked without a printer. Prints
// "WIDTH x HEIGHT dots, N bytes of image record". A file that cannot be
// converted: exit 1 with the reason.
[[nodiscard]] int RunImageCommand(const std::vector<std::string>& words, VornctlContext& context);

}  // namespace vorn::cli
