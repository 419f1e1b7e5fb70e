#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "render/label_image.h"
#include "render/text_rasteriser.h"

namespace vorn::render {

// A text field drawn and turned, ready to be put on a label: nothing when it
// cannot be drawn (no rasteriser, a size beyond a label's); `baseline` is the
// row the upright letters stand on; `problems` says what was not drawn as
// asked (a character no font holds, the size).
struct TextField {
  std::optional<LabelImage> picture;
  int baseline = 0;
  std::vector<std::string> problems;
};
[[nodiscard]] TextField DrawTextField(TextRasteriser* text, std::u32string_view characters, const TextStyle& style,
                                      int quarterTurns);

// The top left of a field turned about its anchor (x, y), as TSPL, EPL and
// CPCL turn text: after a quarter turn it lies to the left of x, after a half
// turn to the left of x and above y, after three quarters above y.
[[nodiscard]] std::pair<long long, long long> AnchoredTopLeft(long long x, long long y, const LabelImage& turned,
                                                              int quarterTurns);

}  // namespace vorn::render
