#pragma once

#include <string>
#include <vector>

#include "image/mono_bitmap.h"

namespace vorn::test {

// A bitmap as text rows: '#' for a black dot, '.' for white.
inline std::vector<std::string> MonoRows(const image::MonoBitmap& bitmap) {
  std::vector<std::string> rows;
  for (std::uint32_t y = 0; y < bitmap.height; ++y) {
    std::string row;
    for (std::uint32_t x = 0; x < bitmap.width; ++x) {
      row += bitmap.black(x, y) ? '#' : '.';
    }
    rows.push_back(row);
  }
  return rows;
}

// The bitmap the rows draw.
inline image::MonoBitmap MonoFromRows(const std::vector<std::string>& rows) {
  image::MonoBitmap bitmap;
  bitmap.height = static_cast<std::uint32_t>(rows.size());
  bitmap.width = rows.empty() ? 0 : static_cast<std::uint32_t>(rows[0].size());
  for (const std::string& row : rows) {
    for (char dot : row) {
      bitmap.dots.push_back(dot == '#' ? 1 : 0);
    }
  }
  return bitmap;
}

}  // namespace vorn::test
