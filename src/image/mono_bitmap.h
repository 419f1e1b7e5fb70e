#pragma once

#include <cstdint>
#include <vector>

namespace vorn::image {

// A one-bit-per-pixel image: one byte per pixel, 1 for a black dot and 0 for
// white, rows from the top without padding.
struct MonoBitmap {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> dots;

  [[nodiscard]] bool black(std::uint32_t x, std::uint32_t y) const { return dots[std::size_t{y} * width + x] != 0; }
};

}  // namespace vorn::image
