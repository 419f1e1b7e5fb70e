#pragma once

#include <string>
#include <vector>

namespace vorn::render {

// The font files text is drawn with: a proportional face for the scalable
// fonts, a monospaced one for the fixed-cell fonts, and one for the
// characters neither holds (Chinese, Japanese, Korean).
struct FontFiles {
  std::string sans;
  std::string mono;
  std::string cjk;
};

// The files of the Debian packages the set-up installs: DejaVu Sans and DejaVu
// Sans Mono (fonts-dejavu-core), WenQuanYi Micro Hei (fonts-wqy-microhei).
[[nodiscard]] FontFiles InstalledFontFiles();

// A font file that is not there, with the Debian package that ships it.
struct MissingFontFile {
  std::string path;
  std::string package;
};

// The files of InstalledFontFiles() that are missing.
[[nodiscard]] std::vector<MissingFontFile> MissingInstalledFontFiles();

}  // namespace vorn::render
