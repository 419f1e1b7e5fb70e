#pragma once

#include <cstdint>
#include <span>

#include "image/decoded_image.h"

namespace vorn::image {

// Decodes a baseline or progressive JPEG file to grey: its luminance, which is
// all a one-bit bitmap is made from, and a third of the memory and the time of
// colour. CMYK and YCCK files are refused as unsupported.
[[nodiscard]] DecodeResult DecodeJpeg(std::span<const std::uint8_t> file);

}  // namespace vorn::image
