#pragma once

#include <cstdint>
#include <vector>

namespace vorn::test {

using ImageBytes = std::vector<std::uint8_t>;

// Small image files made with the same libraries the program reads them with
// (BMP by hand), for the decoders and the conversion.

// A PNG of 8-bit samples: `channels` 1 (grey), 2 (grey, alpha), 3 (RGB) or 4
// (RGBA); rows from the top.
ImageBytes PngFile(std::uint32_t width, std::uint32_t height, int channels, const std::vector<std::uint8_t>& samples,
                   bool interlaced = false);

// A PNG of 8-bit palette indexes; the palette is red, green, blue, alpha per
// entry, its alphas written as the transparency chunk.
ImageBytes PngPaletteFile(std::uint32_t width, std::uint32_t height, const std::vector<std::uint8_t>& indexes,
                          const std::vector<std::uint8_t>& palette);

// A JPEG at quality 100 of grey samples, or of CMYK ones (4 per pixel).
ImageBytes JpegFile(std::uint32_t width, std::uint32_t height, const std::vector<std::uint8_t>& samples,
                    bool cmyk = false);

struct GifColour {
  std::uint8_t red, green, blue;
};

// A GIF89a with one frame of palette indexes at (left, top) on a screen of
// screenWidth × screenHeight, the palette as the global table, and
// `transparent` as the transparent index (-1 for none).
ImageBytes GifFile(std::uint32_t screenWidth, std::uint32_t screenHeight, std::uint32_t left, std::uint32_t top,
                   std::uint32_t width, std::uint32_t height, const std::vector<std::uint8_t>& indexes,
                   const std::vector<GifColour>& palette, int transparent = -1, bool interlaced = false);

// A BMP with a 40-byte header. For 1, 4 and 8 bits `values` are palette
// indexes and `palette` is blue, green, red per entry; for 24 and 32 bits
// `values` are red, green, blue per pixel. Rows from the top in `values`;
// stored top-down when `topDown`, else bottom-up.
ImageBytes BmpFile(std::int32_t width, std::int32_t height, int bitsPerPixel, const std::vector<std::uint8_t>& values,
                   const std::vector<std::uint8_t>& palette = {}, bool topDown = false);

}  // namespace vorn::test
