/*
 * Writes a bitmap as a one-bit BMP file and reads any BMP back as a bitmap. MonoBmpBytes builds
 * the whole file in memory with the little-endian helpers, WriteMonoBmp hands those bytes to an
 * atomic file write, and ReadMonoBitmap decodes through DecodeBmp and a grey plane before
 * thresholding.
 */
#include "image/mono_bmp.h"

#include "core/atomic_file.h"
#include "image/bmp_decoder.h"
#include "image/grey_plane.h"

namespace vorn::image {
namespace {

// A 14-byte file header and a 40-byte info header; the pixel data starts after these and the
// two-entry palette.
constexpr std::uint32_t kHeadersSize = 14 + 40;
constexpr std::uint32_t kPaletteSize = 2 * 4;

void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

}  // namespace

std::vector<std::uint8_t> MonoBmpBytes(const MonoBitmap& bitmap) {
  // Rows pad to whole 32-bit words: width 10 gives (10 + 31) / 32 × 4 = 4 bytes per row.
  const std::uint32_t rowBytes = (bitmap.width + 31) / 32 * 4;
  const std::uint32_t pixelBytes = rowBytes * bitmap.height;
  std::vector<std::uint8_t> out;
  out.reserve(kHeadersSize + kPaletteSize + pixelBytes);
  out.push_back('B');
  out.push_back('M');
  Put32(out, kHeadersSize + kPaletteSize + pixelBytes);
  Put32(out, 0);
  Put32(out, kHeadersSize + kPaletteSize);
  Put32(out, 40);
  Put32(out, bitmap.width);
  Put32(out, bitmap.height);
  Put16(out, 1);  // planes
  Put16(out, 1);  // bits per pixel
  Put32(out, 0);  // uncompressed
  Put32(out, pixelBytes);
  Put32(out, 3780);  // 96 dots per inch, in dots per metre
  Put32(out, 3780);
  Put32(out, 2);  // palette entries
  Put32(out, 2);
  Put32(out, 0x00000000);  // index 0: black
  Put32(out, 0x00FFFFFF);  // index 1: white
  const std::size_t start = out.size();
  out.resize(start + pixelBytes, 0);
  for (std::uint32_t y = 0; y < bitmap.height; ++y) {
    // BMP rows run bottom-up, so bitmap row y lands at file row height − 1 − y; with height 3, row
    // 0 is the last in the file.
    std::uint8_t* row = out.data() + start + std::size_t{bitmap.height - 1 - y} * rowBytes;
    for (std::uint32_t x = 0; x < bitmap.width; ++x) {
      // A set bit selects palette index 1, which is white, so bits are set for the dots that are
      // not black.
      if (!bitmap.black(x, y)) {
        row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      }
    }
  }
  return out;
}

int WriteMonoBmp(const std::string& path, const MonoBitmap& bitmap) {
  return WriteFileAtomically(path, MonoBmpBytes(bitmap)).error;
}

MonoBitmapRead ReadMonoBitmap(std::span<const std::uint8_t> file) {
  DecodeResult decoded = DecodeBmp(file);
  if (!decoded.ok()) {
    return MonoBitmapRead{std::move(decoded), {}};
  }
  const std::uint32_t width = decoded.image.width;
  const std::uint32_t height = decoded.image.height;
  const std::vector<std::uint8_t> grey = GreyPlane(std::move(decoded.image));
  MonoBitmap bitmap{width, height, std::vector<std::uint8_t>(grey.size())};
  for (std::size_t i = 0; i < grey.size(); ++i) {
    // Levels 0 to 127 become black and 128 to 255 white.
    bitmap.dots[i] = grey[i] < 128 ? 1 : 0;
  }
  return MonoBitmapRead{{}, std::move(bitmap)};
}

}  // namespace vorn::image
