/*
 * Packs a bitmap into the printer record its header describes; the vector starts zeroed, so only
 * black dots set bits and padding bits and filler rows stay 0.
 */
#include "image/image_record.h"

namespace vorn::image {

std::vector<std::uint8_t> ImageRecord(const MonoBitmap& bitmap) {
  const std::uint32_t rowBytes = (bitmap.width + 7) / 8;
  const std::uint32_t groups = (bitmap.height + 7) / 8;
  // Width 10 and height 9 give R = 2 and G = 2, so 4 + 2 × 8 × 2 = 36 bytes.
  std::vector<std::uint8_t> record(4 + std::size_t{groups} * 8 * rowBytes, 0);
  record[0] = static_cast<std::uint8_t>(rowBytes);
  record[1] = static_cast<std::uint8_t>(rowBytes >> 8);
  record[2] = static_cast<std::uint8_t>(groups);
  record[3] = static_cast<std::uint8_t>(groups >> 8);
  for (std::uint32_t y = 0; y < bitmap.height; ++y) {
    std::uint8_t* row = record.data() + 4 + std::size_t{y} * rowBytes;
    for (std::uint32_t x = 0; x < bitmap.width; ++x) {
      if (bitmap.black(x, y)) {
        row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      }
    }
  }
  return record;
}

}  // namespace vorn::image
