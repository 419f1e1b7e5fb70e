#pragma once

#include <string_view>

#include "render/text_field.h"
#include "render/text_rasteriser.h"

namespace vorn::render {

enum class Justify { kLeft, kCentre, kRight };

// A text wrapped into a block `width` dots wide: lines break at '\n', else
// before the word that would not fit (a word wider than the block breaks
// between characters). Each line is `style.height + lineSpacing` dots below
// the one before. Lines beyond `maxLines` are drawn over the last line when
// `overprintExcess` (as a field block does), else left out.
struct TextBlock {
  long long width = 0;
  int maxLines = 1;
  int lineSpacing = 0;
  Justify justify = Justify::kLeft;
  bool overprintExcess = true;
};
[[nodiscard]] TextField DrawTextBlock(TextRasteriser* text, std::u32string_view characters, const TextStyle& style,
                                      const TextBlock& block, int quarterTurns);

}  // namespace vorn::render
