#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vorn::image {

// The largest image the decoders accept, in pixels: 50 megapixels (for example
// 8660 × 5773). The check is made on the size in the file's header, before any
// pixel is decoded, so a small file that claims a huge image costs nothing; 50
// megapixels decoded as RGBA is 200 MB, far above any label a printer takes.
inline constexpr std::uint64_t kMaxImagePixels = 50'000'000;

// How a decoder failed.
enum class DecodeError {
  None,
  Corrupt,      // the data is not a valid file of its kind
  Truncated,    // the data ends before the image does
  ZeroSized,    // the header gives a width or height of 0
  Unsupported,  // a valid file of a variant this program does not read
  TooLarge,     // more than kMaxImagePixels pixels
  NoFrames,     // a GIF without any image in it
};

// A decoded image: `channels` is 1 (grey) or 4 (red, green, blue, alpha), rows
// from the top, `width * channels` bytes each, without padding.
struct DecodedImage {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t channels = 1;
  std::vector<std::uint8_t> pixels;
};

// A decoder's outcome: the image, or the error and a short reason in words.
struct [[nodiscard]] DecodeResult {
  DecodeError error = DecodeError::None;
  std::string reason;
  DecodedImage image;

  [[nodiscard]] bool ok() const { return error == DecodeError::None; }
};

[[nodiscard]] inline DecodeResult DecodeFailure(DecodeError error, std::string reason) {
  return DecodeResult{error, std::move(reason), {}};
}

// The failure for an image of width × height, or None when those are usable:
// neither is 0 and the pixel count is within kMaxImagePixels.
[[nodiscard]] DecodeResult CheckImageSize(std::uint64_t width, std::uint64_t height);

}  // namespace vorn::image
