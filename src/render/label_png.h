#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "render/label_image.h"

namespace vorn::render {

// The label as a one-bit greyscale PNG file: a black dot is 0, paper is 1.
[[nodiscard]] std::vector<std::uint8_t> LabelPngBytes(const LabelImage& image);
// Writes LabelPngBytes to `path`, replacing any file there in one step; the
// errno of the failure, 0 on success.
[[nodiscard]] int WriteLabelPng(const std::string& path, const LabelImage& image);
// Reads a PNG file of any kind libpng reads as a label: a dot is black where
// the grey level is below the middle. Nothing for a file that is no PNG or
// holds a label larger than the renderer draws.
[[nodiscard]] std::optional<LabelImage> ReadLabelPng(const std::vector<std::uint8_t>& file);

}  // namespace vorn::render
