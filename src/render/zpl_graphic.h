#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "render/label_image.h"

namespace vorn::render {

// The bytes of a ZPL graphic in ASCII hexadecimal, `rowBytes` bytes a row,
// with ZPL's compression: G to Y repeat the next digit 1 to 19 times, g to z
// 20 to 400 times (counts add up), "," fills the rest of the row with 0, "!"
// with 1, ":" repeats the row before. Spaces and line ends are skipped.
// `complete` is false when the data ends before `total` bytes (the rest stays
// 0) or holds a character that is none of those.
struct HexGraphic {
  std::vector<std::uint8_t> bytes;
  bool complete = true;
};
[[nodiscard]] HexGraphic DecodeHexGraphic(std::string_view data, std::size_t total, std::size_t rowBytes);

// The graphic's bytes as a picture, `rowBytes` bytes a row, a set bit for a
// black dot; nothing when it is larger than a label may be.
[[nodiscard]] std::optional<LabelImage> GraphicPicture(const std::vector<std::uint8_t>& bytes, std::size_t rowBytes);

}  // namespace vorn::render
