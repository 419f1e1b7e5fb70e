#pragma once

#include <gtest/gtest.h>

#include <string>

#include "render/font_files.h"
#include "render/label_image.h"
#include "render/render_settings.h"
#include "render/text_rasteriser.h"

namespace vorn::test {

// Whether any dot in the rectangle from (x, y) of w × h dots is black.
inline bool AnyBlack(const render::LabelImage& image, int x, int y, int w, int h) {
  for (int row = y; row < y + h; ++row) {
    for (int column = x; column < x + w; ++column) {
      if (image.black(column, row)) return true;
    }
  }
  return false;
}

// The installed fonts, loaded once for all rendering tests. A missing font
// file fails the test that needs it, naming the Debian package to install:
// the drawn text, and so every golden image, depends on those files.
class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const render::MissingFontFile& missing : render::MissingInstalledFontFiles()) {
      FAIL() << "the font file " << missing.path << " is missing: install the Debian package " << missing.package;
    }
    ASSERT_EQ(Rasteriser().problem(), "");
  }

  static render::TextRasteriser& Rasteriser() {
    static render::TextRasteriser rasteriser(render::InstalledFontFiles());
    return rasteriser;
  }

  static render::RenderSettings Settings(int dpi = 203, const render::StoredFiles* stored = nullptr) {
    render::RenderSettings settings;
    settings.dpi = dpi;
    settings.codePage = 936;
    settings.text = &Rasteriser();
    settings.stored = stored;
    return settings;
  }
};

}  // namespace vorn::test
