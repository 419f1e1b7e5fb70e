/*
 * Turns a decoded image into one grey byte per pixel. An RGBA pixel is first composited on white,
 * then weighed by luminance with integer arithmetic.
 */
#include "image/grey_plane.h"

#include <utility>

namespace vorn::image {
namespace {

std::uint32_t OnWhite(std::uint32_t colour, std::uint32_t alpha) {
  // Blends over white with rounding: black at alpha 128 gives (0 + 255·127 + 127) / 255 = 127.
  return (colour * alpha + 255 * (255 - alpha) + 127) / 255;
}

}  // namespace

std::vector<std::uint8_t> GreyPlane(DecodedImage&& image) {
  if (image.channels == 1) {
    return std::move(image.pixels);
  }
  const std::size_t count = std::size_t{image.width} * image.height;
  std::vector<std::uint8_t> grey(count);
  const std::uint8_t* pixel = image.pixels.data();
  for (std::size_t i = 0; i < count; ++i, pixel += 4) {
    const std::uint32_t alpha = pixel[3];
    const std::uint32_t level =
        299 * OnWhite(pixel[0], alpha) + 587 * OnWhite(pixel[1], alpha) + 114 * OnWhite(pixel[2], alpha);
    // The weights sum to 1000, so adding 500 rounds to the nearest level. White gives (255000 +
    // 500) / 1000 = 255.
    grey[i] = static_cast<std::uint8_t>((level + 500) / 1000);
  }
  return grey;
}

}  // namespace vorn::image
