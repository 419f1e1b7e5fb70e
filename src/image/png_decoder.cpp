#include "image/png_decoder.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <string>
#include <vector>

namespace vorn::image {
namespace {

// What the read callbacks share with the decoder. libpng reports a failure by
// calling the error function, which must not return: it jumps back to the
// setjmp in ReadPng. Everything with a destructor lives here, outside the
// frames the jump leaves.
struct PngState {
  std::span<const std::uint8_t> file;
  std::size_t position = 0;
  bool truncated = false;
  std::string message;
  DecodeResult result;
  std::vector<png_bytep> rows;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
  auto& state = *static_cast<PngState*>(png_get_io_ptr(png));
  if (state.file.size() - state.position < count) {
    state.truncated = true;
    png_error(png, "the file ends before the image does");
  }
  std::memcpy(out, state.file.data() + state.position, count);
  state.position += count;
}

void OnError(png_structp png, png_const_charp message) {
  auto& state = *static_cast<PngState*>(png_get_error_ptr(png));
  state.message = message;
  png_longjmp(png, 1);
}

// Warnings (an unknown chunk, a bad gamma value) do not stop the decoding.
void OnWarning(png_structp, png_const_charp) {}

// The decoding proper; false when the header was refused (then state.result
// says why). A failure inside libpng jumps back to ReadPng's setjmp from here.
// Kept out of line, so that no local of this function lives in the frame that
// holds the setjmp, where a jump back could leave it clobbered.
[[gnu::noinline]] bool DecodeAfterSetjmp(png_structp png, png_infop info, PngState& state) {
  png_set_read_fn(png, &state, ReadFromMemory);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  state.result = CheckImageSize(width, height);
  if (!state.result.ok()) {
    return false;
  }
  const int colourType = png_get_color_type(png, info);
  const bool transparent = (colourType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  const bool grey = (colourType & PNG_COLOR_MASK_COLOR) == 0 && !transparent;
  png_set_expand(png);
  png_set_strip_16(png);
  if (!grey) {
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  }
  static_cast<void>(png_set_interlace_handling(png));  // the pass count: png_read_image makes them all
  png_read_update_info(png, info);

  DecodedImage& image = state.result.image;
  image.width = width;
  image.height = height;
  image.channels = grey ? 1 : 4;
  if (png_get_rowbytes(png, info) != std::size_t{width} * image.channels) {
    png_error(png, "unexpected row size after the transformations");
  }
  image.pixels.resize(std::size_t{width} * height * image.channels);
  state.rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) {
    state.rows[y] = image.pixels.data() + std::size_t{y} * width * image.channels;
  }
  png_read_image(png, state.rows.data());
  return true;
}

// The decoding between the setjmp and the last libpng call; false when libpng
// failed or the header was refused (then state.result says why).
bool ReadPng(png_structp png, png_infop info, PngState& state) {
  if (setjmp(png_jmpbuf(png))) {
    return false;
  }
  return DecodeAfterSetjmp(png, info, state);
}

}  // namespace

DecodeResult DecodePng(std::span<const std::uint8_t> file) {
  if (file.size() < 8 || png_sig_cmp(file.data(), 0, 8) != 0) {
    return DecodeFailure(DecodeError::Corrupt, "not a PNG file");
  }
  // The size is checked from the header chunk before libpng sees the file:
  // libpng refuses a zero size as a damaged header, and this way a zero-sized
  // or oversized image is named as such.
  constexpr std::size_t kHeaderEnd = 8 + 8 + 8;  // signature, chunk length and type, width and height
  if (file.size() >= kHeaderEnd && std::memcmp(file.data() + 12, "IHDR", 4) == 0) {
    auto bigEndian = [&](std::size_t at) {
      return std::uint32_t{file[at]} << 24 | std::uint32_t{file[at + 1]} << 16 | std::uint32_t{file[at + 2]} << 8 |
             file[at + 3];
    };
    DecodeResult size = CheckImageSize(bigEndian(16), bigEndian(20));
    if (!size.ok()) {
      return size;
    }
  }
  PngState state;
  state.file = file;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
  if (png == nullptr) {
    return DecodeFailure(DecodeError::Corrupt, "the PNG reader could not be created");
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return DecodeFailure(DecodeError::Corrupt, "the PNG reader could not be created");
  }
  const bool read = ReadPng(png, info, state);
  png_destroy_read_struct(&png, &info, nullptr);
  if (read) {
    return std::move(state.result);
  }
  if (!state.result.ok()) {
    return std::move(state.result);
  }
  if (state.truncated) {
    return DecodeFailure(DecodeError::Truncated, "the PNG file ends before the image does");
  }
  return DecodeFailure(DecodeError::Corrupt, "the PNG file is damaged: " + state.message);
}

}  // namespace vorn::image
