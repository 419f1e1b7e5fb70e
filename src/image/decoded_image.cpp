/*
 * Checks the width and height a header claims before any decoder sizes a pixel buffer for them.
 */
#include "image/decoded_image.h"

namespace vorn::image {

DecodeResult CheckImageSize(std::uint64_t width, std::uint64_t height) {
  // Zero is caught first, since a zero product would pass the limit test below.
  if (width == 0 || height == 0) {
    return DecodeFailure(DecodeError::ZeroSized,
                         "the image has no pixels (" + std::to_string(width) + " x " + std::to_string(height) + ")");
  }
  // Each side is tested alone first, so the product of two values within the limit stays far
  // inside 64 bits. 10000 × 6000 is 60 million and gives TooLarge.
  if (width > kMaxImagePixels || height > kMaxImagePixels || width * height > kMaxImagePixels) {
    return DecodeFailure(DecodeError::TooLarge, "the image is " + std::to_string(width) + " x " +
                                                    std::to_string(height) + " pixels, more than the " +
                                                    std::to_string(kMaxImagePixels / 1'000'000) +
                                                    " megapixels accepted");
  }
  return {};
}

}  // namespace vorn::image
