#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "fuzz_require.h"
#include "image/decoded_image.h"
#include "image/grey_plane.h"
#include "image/image_record.h"
#include "image/mono_resample.h"

namespace vorn::fuzz {

// What every decoder must keep for any input: a refusal names its reason and
// carries no pixels; an accepted image is within the pixel limit, holds exactly
// its pixels, and goes on through the conversion to a record of its size.
inline void CheckDecoded(image::DecodeResult result) {
  if (!result.ok()) {
    Require(!result.reason.empty() && result.image.pixels.empty());
    return;
  }
  const image::DecodedImage& decoded = result.image;
  Require(decoded.width > 0 && decoded.height > 0);
  Require(std::uint64_t{decoded.width} * decoded.height <= image::kMaxImagePixels);
  Require(decoded.channels == 1 || decoded.channels == 4);
  Require(decoded.pixels.size() == std::size_t{decoded.width} * decoded.height * decoded.channels);
  const std::uint32_t width = decoded.width;
  const std::uint32_t height = decoded.height;
  const std::vector<std::uint8_t> grey = image::GreyPlane(std::move(result.image));
  const std::uint32_t targetWidth = std::min<std::uint32_t>(width, 40);
  const std::uint32_t targetHeight = std::min<std::uint32_t>(height, 17);
  const image::MonoBitmap bitmap =
      image::DrawStretched(grey, width, height, targetWidth, targetHeight, image::Colouring::Dither);
  const std::vector<std::uint8_t> record = image::ImageRecord(bitmap);
  Require(record.size() == 4 + std::size_t{(targetWidth + 7) / 8} * ((targetHeight + 7) / 8) * 8);
}

}  // namespace vorn::fuzz
