/*
 * Turns a LabelImage into PNG bytes with libpng, writes them to a file in one step, and reads any
 * PNG back as a label. LabelPngBytes inverts the packed rows, points libpng at them and collects
 * its output in a vector; an empty vector means failure, and WriteLabelPng turns that into ENOMEM.
 * ReadLabelPng decodes, converts to grey, and thresholds.
 */
#include "render/label_png.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <span>

#include "core/atomic_file.h"
#include "image/grey_plane.h"
#include "image/png_decoder.h"

namespace vorn::render {

namespace {

void AppendToVector(png_structp png, png_bytep data, png_size_t count) {
  auto& out = *static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out.insert(out.end(), data, data + count);
}

void FlushNothing(png_structp) {}

// The encoding proper, between the setjmp and the last libpng call; false when
// libpng failed (it can only run out of memory here).
bool WritePng(png_structp png, png_infop info, const LabelImage& image, const std::vector<png_bytep>& rows,
              std::vector<std::uint8_t>& out) {
  // libpng jumps back here on error; WritePng holds no objects with destructors, so the jump skips
  // none.
  if (setjmp(png_jmpbuf(png))) {
    return false;
  }
  png_set_write_fn(png, &out, AppendToVector, FlushNothing);
  // A bit depth of 1 matches the label's layout, leftmost dot in the top bit, so the inverted rows
  // are passed as they are.
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()), 1,
               PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, const_cast<png_bytepp>(rows.data()));
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

std::vector<std::uint8_t> LabelPngBytes(const LabelImage& image) {
  // A grey PNG of one bit stores 1 for white: the label's rows inverted.
  std::vector<std::uint8_t> inverted(image.rows().size());
  for (std::size_t i = 0; i < inverted.size(); ++i) inverted[i] = static_cast<std::uint8_t>(~image.rows()[i]);
  std::vector<png_bytep> rows(static_cast<std::size_t>(image.height()));
  for (std::size_t y = 0; y < rows.size(); ++y)
    rows[y] = inverted.data() + y * static_cast<std::size_t>(image.rowBytes());

  std::vector<std::uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return out;
  png_infop info = png_create_info_struct(png);
  // Any output written before a failure is dropped, so an empty result always means failure.
  if (info == nullptr || !WritePng(png, info, image, rows, out)) out.clear();
  png_destroy_write_struct(&png, &info);
  return out;
}

int WriteLabelPng(const std::string& path, const LabelImage& image) {
  const std::vector<std::uint8_t> bytes = LabelPngBytes(image);
  if (bytes.empty()) return ENOMEM;
  return WriteFileAtomically(path, bytes).error;
}

std::optional<LabelImage> ReadLabelPng(const std::vector<std::uint8_t>& file) {
  image::DecodeResult decoded = image::DecodePng(std::span<const std::uint8_t>(file));
  if (!decoded.ok()) return std::nullopt;
  const auto width = static_cast<int>(decoded.image.width);
  const auto height = static_cast<int>(decoded.image.height);
  std::optional<LabelImage> label = LabelImage::Blank(width, height);
  if (!label) return std::nullopt;
  // The grey plane holds one byte per dot, row by row, width × height.
  const std::vector<std::uint8_t> grey = image::GreyPlane(std::move(decoded.image));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Grey 127 or darker is black, 128 or lighter is white.
      if (grey[static_cast<std::size_t>(y) * width + x] < 128) label->set(x, y);
    }
  }
  return label;
}

}  // namespace vorn::render
