#pragma once

#include <cstdint>
#include <span>

#include "image/decoded_image.h"

namespace vorn::image {

// The facts of a BMP file's headers that the pixel reader needs.
struct BmpLayout {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  bool topDown = false;  // a negative height in the file: the first row stored is the top one
  std::uint32_t bitsPerPixel = 0;
  std::uint64_t pixelOffset = 0;  // where the rows begin in the file
  std::uint64_t rowBytes = 0;     // one stored row, padded to a multiple of 4 bytes
  std::uint32_t paletteOffset = 0;
  std::uint32_t paletteEntrySize = 4;  // 3 in files with the old 12-byte header
  std::uint32_t paletteCount = 0;
  // For 32-bit files with bit fields: red, green, blue and alpha; all zero for
  // plain files (blue, green, red, unused byte).
  std::uint32_t masks[4] = {};
};

// The headers' layout, or the reason the file cannot be read: only the
// headers are looked at, so a width check or a size refusal costs nothing.
struct [[nodiscard]] BmpLayoutResult {
  DecodeResult failure;
  BmpLayout layout;
  [[nodiscard]] bool ok() const { return failure.ok(); }
};
[[nodiscard]] BmpLayoutResult ReadBmpLayout(std::span<const std::uint8_t> file);

// Decodes an uncompressed BMP file of 1, 4, 8, 24 or 32 bits per pixel (32 bit
// also with bit-field masks), stored bottom-up or top-down, to RGBA. The
// fourth byte of a plain 32-bit pixel is unused by the format and ignored;
// with bit fields an alpha mask is honoured. Run-length compressed files are
// refused as unsupported.
[[nodiscard]] DecodeResult DecodeBmp(std::span<const std::uint8_t> file);

}  // namespace vorn::image
