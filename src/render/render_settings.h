#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "render/text_rasteriser.h"

namespace vorn::render {

// The files stored in the printer, by name: what a job prints by name
// (PUTBMP, ^XG) is taken from here.
using StoredFiles = std::map<std::string, std::vector<std::uint8_t>>;

// What a job is rendered for. `text` draws every text field and must outlive
// the call; `stored` may be null (nothing stored).
struct RenderSettings {
  int dpi = 203;
  // The code page text is read in when it is not valid UTF-8 (the system's
  // ANSI code page, as the jobs are written in).
  int codePage = 936;
  TextRasteriser* text = nullptr;
  const StoredFiles* stored = nullptr;
};

// Dots per millimetre: the resolution over 25.4, rounded (203 dpi is 8, 300 is 12).
[[nodiscard]] int DotsPerMm(int dpi);

}  // namespace vorn::render
