#pragma once

#include <cstdint>
#include <span>

#include "image/decoded_image.h"

namespace vorn::image {

// Decodes a PNG file: grey for a grey image without transparency, otherwise
// RGBA; 16-bit samples are cut to 8 bits, palettes and low bit depths expanded.
[[nodiscard]] DecodeResult DecodePng(std::span<const std::uint8_t> file);

}  // namespace vorn::image
