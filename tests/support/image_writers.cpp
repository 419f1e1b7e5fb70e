/*
 * Builds small image files in memory for tests: PNG through libpng, JPEG through libjpeg, GIF
 * through giflib and BMP by hand, each returned as the file's bytes. The PNG and GIF writers send
 * their output into an ImageBytes vector through I/O callbacks. The JPEG writer uses a memory
 * destination whose buffer is copied out and freed. Rows are taken as pointers or offsets into the
 * caller's vector, so it must hold width × height × channels bytes in row order.
 */
#include "support/image_writers.h"

#include <gif_lib.h>
#include <png.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

// jpeglib.h needs the declarations of stdio.h and stddef.h first.
#include <jpeglib.h>

namespace vorn::test {
namespace {

// libpng's write callback: the io pointer is the ImageBytes vector passed to png_set_write_fn.
void AppendPng(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<ImageBytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Nothing is buffered, so flushing has nothing to do.
void FlushPng(png_structp) {}

int AppendGif(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<ImageBytes*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  // Returning length reports the whole block as written.
  return length;
}

// Fields are written little-endian, as BMP headers store them: 0x1234 becomes the bytes 34 12.
void Put16(ImageBytes& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(ImageBytes& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

}  // namespace

ImageBytes PngFile(std::uint32_t width, std::uint32_t height, int channels, const std::vector<std::uint8_t>& samples,
                   bool interlaced) {
  // Indexed by channel count; entry 0 is unused because valid inputs have 1 to 4 channels.
  static constexpr int kColourTypes[] = {0, PNG_COLOR_TYPE_GRAY, PNG_COLOR_TYPE_GRAY_ALPHA, PNG_COLOR_TYPE_RGB,
                                         PNG_COLOR_TYPE_RGB_ALPHA};
  ImageBytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by a longjmp back to this point.
  if (setjmp(png_jmpbuf(png))) {
    std::abort();  // the test's own image is always valid
  }
  png_set_write_fn(png, &out, AppendPng, FlushPng);
  png_set_IHDR(png, info, width, height, 8, kColourTypes[channels],
               interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_bytep> rows(height);
  for (std::uint32_t y = 0; y < height; ++y) {
    // Each row is a run of width × channels bytes; for width 3 in RGB, row 1 starts at byte 9.
    rows[y] = const_cast<png_bytep>(samples.data()) + std::size_t{y} * width * channels;
  }
  png_set_rows(png, info, rows.data());
  // PNG_TRANSFORM_IDENTITY writes the rows as given, and libpng applies the interlacing itself
  // when ADAM7 was set in the header.
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

ImageBytes PngPaletteFile(std::uint32_t width, std::uint32_t height, const std::vector<std::uint8_t>& indexes,
                          const std::vector<std::uint8_t>& palette) {
  ImageBytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    std::abort();  // the test's own image is always valid
  }
  png_set_write_fn(png, &out, AppendPng, FlushPng);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> colours;
  std::vector<png_byte> alphas;
  // Each palette entry takes 4 bytes, and the i + 3 bound ignores a trailing group shorter than 4.
  for (std::size_t i = 0; i + 3 < palette.size(); i += 4) {
    colours.push_back(png_color{palette[i], palette[i + 1], palette[i + 2]});
    alphas.push_back(palette[i + 3]);
  }
  png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
  // tRNS holds one alpha per palette entry, in the same order as PLTE.
  png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
  std::vector<png_bytep> rows(height);
  for (std::uint32_t y = 0; y < height; ++y) {
    rows[y] = const_cast<png_bytep>(indexes.data()) + std::size_t{y} * width;
  }
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

ImageBytes JpegFile(std::uint32_t width, std::uint32_t height, const std::vector<std::uint8_t>& samples, bool cmyk) {
  jpeg_compress_struct jpeg{};
  jpeg_error_mgr errors{};
  jpeg.err = jpeg_std_error(&errors);
  jpeg_create_compress(&jpeg);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // jpeg_mem_dest allocates and grows the buffer itself. After finishing, size holds the buffer's
  // final length, and the buffer is freed once it has been copied.
  jpeg_mem_dest(&jpeg, &buffer, &size);
  jpeg.image_width = width;
  jpeg.image_height = height;
  jpeg.input_components = cmyk ? 4 : 1;
  jpeg.in_color_space = cmyk ? JCS_CMYK : JCS_GRAYSCALE;
  // jpeg_set_defaults reads in_color_space, so the colour space must be set before it is called.
  jpeg_set_defaults(&jpeg);
  jpeg_set_quality(&jpeg, 100, TRUE);
  jpeg_start_compress(&jpeg, TRUE);
  const std::size_t rowSize = std::size_t{width} * jpeg.input_components;
  while (jpeg.next_scanline < height) {
    // next_scanline advances with each written row, so it serves as the row index into samples.
    JSAMPROW row = const_cast<JSAMPROW>(samples.data()) + jpeg.next_scanline * rowSize;
    jpeg_write_scanlines(&jpeg, &row, 1);
  }
  jpeg_finish_compress(&jpeg);
  jpeg_destroy_compress(&jpeg);
  ImageBytes out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

ImageBytes GifFile(std::uint32_t screenWidth, std::uint32_t screenHeight, std::uint32_t left, std::uint32_t top,
                   std::uint32_t width, std::uint32_t height, const std::vector<std::uint8_t>& indexes,
                   const std::vector<GifColour>& palette, int transparent, bool interlaced) {
  ImageBytes out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, AppendGif, &error);
  ColorMapObject* map = GifMakeMapObject(static_cast<int>(palette.size()), nullptr);
  for (std::size_t i = 0; i < palette.size(); ++i) {
    map->Colors[i] = GifColorType{palette[i].red, palette[i].green, palette[i].blue};
  }
  // The GIF89 version is needed for the graphics control extension that carries the transparent
  // index.
  EGifSetGifVersion(gif, true);
  bool ok = EGifPutScreenDesc(gif, static_cast<int>(screenWidth), static_cast<int>(screenHeight), 8, 0, map) == GIF_OK;
  if (transparent >= 0) {
    GraphicsControlBlock control{};
    control.TransparentColor = transparent;
    GifByteType block[4];
    const std::size_t length = EGifGCBToExtension(&control, block);
    // ok is chained through every call, so after a failure the later calls are skipped but the
    // file is still closed.
    ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), block) == GIF_OK;
  }
  ok = ok && EGifPutImageDesc(gif, static_cast<int>(left), static_cast<int>(top), static_cast<int>(width),
                              static_cast<int>(height), interlaced, nullptr) == GIF_OK;
  // An interlaced frame is written in its stored order: the rows of the four passes.
  std::vector<std::uint32_t> order;
  if (interlaced) {
    for (std::uint32_t pass : {0u, 1u, 2u, 3u}) {
      // These are the start rows and steps of the four interlace passes. For height 10 the order
      // is 0, 8, then 4, then 2 and 6, then 1, 3, 5, 7 and 9.
      static constexpr std::uint32_t kStart[] = {0, 4, 2, 1};
      static constexpr std::uint32_t kStep[] = {8, 8, 4, 2};
      for (std::uint32_t y = kStart[pass]; y < height; y += kStep[pass]) {
        order.push_back(y);
      }
    }
  } else {
    for (std::uint32_t y = 0; y < height; ++y) {
      order.push_back(y);
    }
  }
  for (std::uint32_t y : order) {
    ok = ok && EGifPutLine(gif, const_cast<GifPixelType*>(indexes.data()) + std::size_t{y} * width,
                           static_cast<int>(width)) == GIF_OK;
  }
  // EGifCloseFile runs even after a failure; its result is combined with ok, so a failure at
  // either point throws.
  ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
  GifFreeMapObject(map);
  if (!ok) {
    throw std::runtime_error("the test GIF could not be written");
  }
  return out;
}

ImageBytes BmpFile(std::int32_t width, std::int32_t height, int bitsPerPixel, const std::vector<std::uint8_t>& values,
                   const std::vector<std::uint8_t>& palette, bool topDown) {
  const auto w = static_cast<std::uint32_t>(width);
  const auto h = static_cast<std::uint32_t>(height);
  // Rows are padded to a multiple of 4 bytes. Width 5 at 1 bit needs 5 bits, giving (5 + 31) / 32
  // × 4 = 4 bytes; at 24 bits, 15 bytes become 16.
  const std::uint32_t rowBytes = (w * bitsPerPixel + 31) / 32 * 4;
  // The 14-byte file header plus the 40-byte info header plus the palette's bytes, at 4 per entry.
  const std::uint32_t offset = 14 + 40 + static_cast<std::uint32_t>(palette.size());
  ImageBytes out{'B', 'M'};
  Put32(out, offset + rowBytes * h);
  Put32(out, 0);
  Put32(out, offset);
  Put32(out, 40);
  Put32(out, w);
  // A negative height marks a top-down BMP.
  Put32(out, static_cast<std::uint32_t>(topDown ? -height : height));
  Put16(out, 1);
  Put16(out, static_cast<std::uint32_t>(bitsPerPixel));
  Put32(out, 0);
  Put32(out, rowBytes * h);
  // Horizontal and vertical resolution, in pixels per metre.
  Put32(out, 2835);
  Put32(out, 2835);
  // The number of palette entries, at 4 bytes each.
  Put32(out, static_cast<std::uint32_t>(palette.size() / 4));
  Put32(out, 0);
  out.insert(out.end(), palette.begin(), palette.end());
  for (std::uint32_t stored = 0; stored < h; ++stored) {
    // Bottom-up files store the last row first, so stored row 0 of a 3-row image is row 2 of
    // values.
    const std::uint32_t y = topDown ? stored : h - 1 - stored;
    ImageBytes row(rowBytes, 0);
    for (std::uint32_t x = 0; x < w; ++x) {
      if (bitsPerPixel <= 8) {
        const std::uint32_t bit = x * bitsPerPixel;
        // Pixels are packed from the high bit. At 4 bits, pixel 0 is shifted left by 4 and pixel 1
        // by 8 − 4 − 4 = 0, both into byte 0.
        row[bit / 8] |= static_cast<std::uint8_t>(values[std::size_t{y} * w + x] << (8 - bitsPerPixel - bit % 8));
      } else {
        const std::size_t at = (std::size_t{y} * w + x) * 3;
        const std::size_t to = std::size_t{x} * (bitsPerPixel / 8);
        // Red, green and blue in values are stored as blue, green and red; at 32 bits the fourth
        // byte of each pixel stays 0.
        row[to] = values[at + 2];
        row[to + 1] = values[at + 1];
        row[to + 2] = values[at];
      }
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

}  // namespace vorn::test
