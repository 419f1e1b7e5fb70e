#pragma once

#include <cstdint>
#include <span>

#include "image/decoded_image.h"

namespace vorn::image {

// Decodes the first frame of a GIF file as RGBA on the file's logical screen
// (grown to hold the frame when the screen is smaller): the frame at its
// place, its transparent colour and the uncovered screen transparent.
[[nodiscard]] DecodeResult DecodeGif(std::span<const std::uint8_t> file);

}  // namespace vorn::image
