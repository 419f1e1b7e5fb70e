#pragma once

#include <optional>
#include <string_view>

#include "render/text_rasteriser.h"

namespace vorn::render {

// The character cell of a TSPL built-in bitmap font ("1" to "8") at the
// resolution, in dots; nothing for another font name.
struct FontCell {
  int width = 0;
  int height = 0;
};
[[nodiscard]] std::optional<FontCell> TsplBitmapCell(std::string_view font, int dpi);

// The text style of a TSPL TEXT command's font and its two size fields, or
// nothing when the sizes are out of range for the font:
// - "1" to "8": the bitmap font's cell times the multipliers (1 to 10);
// - "0": the scalable font, the sizes its character width and height in
//   points (1/72 inch);
// - "9": the vector font, the sizes its character width and height in dots;
// - "Z": the UTF-8 font, a 24 × 24 dot cell at 203 dpi times the multipliers.
// `known` is set to false for any other font, which is drawn as font "3".
[[nodiscard]] std::optional<TextStyle> TsplTextStyle(std::string_view font, double xSize, double ySize, int dpi,
                                                     bool& known);

}  // namespace vorn::render
