#pragma once

#include <cstdint>
#include <vector>

#include "image/mono_bitmap.h"

namespace vorn::image {

// The image record a printer stores an image from, numbers little-endian:
// bytes per row R = ceil(width / 8) (2 bytes), row groups G = ceil(height / 8)
// (2 bytes), then G × 8 rows of R bytes. A row holds the dots from left to
// right, the leftmost in the most significant bit, 1 for a black dot; bits past
// the width are 0 and rows past the height are all 0.
//
// Widths and heights above 65535 × 8 do not fit the two-byte counts; the
// printers' widths (at most 1248 dots) are checked before a record is made.
[[nodiscard]] std::vector<std::uint8_t> ImageRecord(const MonoBitmap& bitmap);

}  // namespace vorn::image
