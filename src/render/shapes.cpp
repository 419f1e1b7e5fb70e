#include "render/shapes.h"

#include <algorithm>
#include <cmath>

namespace vorn::render {

namespace {

// Half the width of an ellipse with half-axes a and b at a row `dy` from its
// middle; negative when the row misses it.
double HalfWidth(double a, double b, double dy) {
  if (a <= 0 || b <= 0 || std::abs(dy) > b) return -1;
  return a * std::sqrt(1.0 - (dy / b) * (dy / b));
}

}  // namespace

void DrawEllipse(LabelImage& label, long long x, long long y, long long w, long long h, long long thickness,
                 DrawMode mode) {
  if (w <= 0 || h <= 0 || thickness <= 0) return;
  const double a = w / 2.0;
  const double b = h / 2.0;
  const double t = static_cast<double>(thickness);
  // Only the rows on the label are worked out: a huge ellipse costs no more
  // than the label.
  const long long first = std::max(0LL, -y);
  const long long last = std::min(h, static_cast<long long>(label.height()) - y);
  for (long long row = first; row < last; ++row) {
    const double dy = row + 0.5 - b;
    const double outer = HalfWidth(a, b, dy);
    if (outer < 0) continue;
    const long long left = std::llround(a - outer);
    const long long right = std::llround(a + outer);
    const double inner = HalfWidth(a - t, b - t, dy);
    if (inner < 0) {
      label.fill(x + left, y + row, right - left, 1, mode);
      continue;
    }
    const long long innerLeft = std::max(left, std::llround(a - inner));
    const long long innerRight = std::min(right, std::llround(a + inner));
    label.fill(x + left, y + row, innerLeft - left, 1, mode);
    label.fill(x + innerRight, y + row, right - innerRight, 1, mode);
  }
}

void DrawDiagonal(LabelImage& label, long long x, long long y, long long w, long long h, long long thickness,
                  bool rising, DrawMode mode) {
  if (w <= 0 || h <= 0 || thickness <= 0) return;
  const long long span = std::max(0LL, w - thickness);
  const long long first = std::max(0LL, -y);
  const long long last = std::min(h, static_cast<long long>(label.height()) - y);
  for (long long row = first; row < last; ++row) {
    const long long step = h > 1 ? (rising ? h - 1 - row : row) * span / (h - 1) : 0;
    label.fill(x + step, y + row, std::min(thickness, w), 1, mode);
  }
}

}  // namespace vorn::render
