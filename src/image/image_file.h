#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "image/decoded_image.h"

namespace vorn::image {

// The kinds of image file a download converts.
enum class ImageKind { Bmp, Jpeg, Png, Gif };

// The kind a file name's extension names, in any letter case: ".bmp", ".jpg"
// or ".jpeg", ".png", ".gif"; nothing for any other name.
[[nodiscard]] std::optional<ImageKind> ImageKindOf(const std::string& path);

// The file decoded as the kind its name gave.
[[nodiscard]] DecodeResult DecodeImage(ImageKind kind, std::span<const std::uint8_t> file);

}  // namespace vorn::image
