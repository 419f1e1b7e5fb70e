#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "image/decoded_image.h"
#include "image/mono_bitmap.h"

namespace vorn::image {

// The bytes of a one-bit BMP file of the bitmap: a 40-byte header, a palette
// of black (index 0) and white (index 1), rows bottom-up, each padded to a
// multiple of 4 bytes, a set bit for a white dot.
[[nodiscard]] std::vector<std::uint8_t> MonoBmpBytes(const MonoBitmap& bitmap);

// Writes MonoBmpBytes to `path`, replacing any file there in one step, so a
// reader never sees half a bitmap; the errno of the failure, 0 on success.
[[nodiscard]] int WriteMonoBmp(const std::string& path, const MonoBitmap& bitmap);

// A bitmap read back from a BMP file, or why it could not be read.
struct [[nodiscard]] MonoBitmapRead {
  DecodeResult failure;
  MonoBitmap bitmap;
  [[nodiscard]] bool ok() const { return failure.ok(); }
};

// Reads a BMP file as a one-bit bitmap: a dot is black where the file's
// colour is darker than the middle grey (for the files MonoBmpBytes makes,
// exactly where its palette says black). Any BMP DecodeBmp reads is accepted.
[[nodiscard]] MonoBitmapRead ReadMonoBitmap(std::span<const std::uint8_t> file);

}  // namespace vorn::image
