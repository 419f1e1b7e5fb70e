#pragma once

#include <cstdint>
#include <vector>

#include "image/decoded_image.h"

namespace vorn::image {

// The image as grey levels (0 black, 255 white), one byte per pixel: a grey
// image as it is, an RGBA one composited on white paper (a transparent pixel
// is blank paper) and then weighed by luminance, 0.299 R + 0.587 G + 0.114 B,
// the weights of the JPEG decoder's own grey.
// A grey image's pixels are taken over, not copied.
[[nodiscard]] std::vector<std::uint8_t> GreyPlane(DecodedImage&& image);

}  // namespace vorn::image
