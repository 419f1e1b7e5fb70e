#pragma once

#include <cstdint>
#include <span>

#include "image/mono_bitmap.h"

namespace vorn::image {

// How grey levels become black and white dots.
enum class Colouring {
  // Black where the level is below 128, the middle of 0..255: a pixel at
  // least half covered by ink prints. Crisp edges for the logos, text and
  // codes labels carry, and the default.
  Threshold,
  // Floyd–Steinberg error diffusion around the same middle: grey areas of
  // photographs become dot patterns of the same average darkness.
  Dither,
};

// A grey plane of `width` × `height` levels (0 black, 255 white) drawn
// stretched onto a `targetWidth` × `targetHeight` one-bit bitmap.
//
// Each dot takes the area average of the source under it: every source pixel
// weighs by the area of it that the dot covers. At the offered enlargements
// (1.5 to 3 times) that repeats source pixels exactly where they align and
// blends only along the seams, so thin lines and bars keep their width and
// nothing is blurred the way bilinear interpolation blurs edges; when shrinking
// it averages every pixel instead of skipping some. The averages are computed
// in whole numbers, so the same image always gives the same dots.
[[nodiscard]] MonoBitmap DrawStretched(std::span<const std::uint8_t> grey, std::uint32_t width, std::uint32_t height,
                                       std::uint32_t targetWidth, std::uint32_t targetHeight, Colouring colouring);

}  // namespace vorn::image
