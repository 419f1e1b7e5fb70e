#pragma once

#include "render/label_image.h"

namespace vorn::render {

// An ellipse in the box of w × h dots from (x, y), its ring `thickness` dots
// thick inside the box; a thickness of half the smaller side or more fills it.
// A circle is an ellipse in a square box.
void DrawEllipse(LabelImage& label, long long x, long long y, long long w, long long h, long long thickness,
                 DrawMode mode = DrawMode::kBlack);

// A slanted line across the box of w × h dots from (x, y), `thickness` dots
// wide along each row: rising to the right from the bottom left corner when
// `rising`, else falling from the top left.
void DrawDiagonal(LabelImage& label, long long x, long long y, long long w, long long h, long long thickness,
                  bool rising, DrawMode mode = DrawMode::kBlack);

}  // namespace vorn::render
