/*
 * Builds the paths of the three font files under the Debian font folders, and lists those not
 * present with the package that ships each. Both DejaVu files name the same package, so that
 * package can appear twice.
 */
#include "render/font_files.h"

#include <filesystem>

namespace vorn::render {

namespace {

constexpr const char* kDejaVuFolder = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* kDejaVuPackage = "fonts-dejavu-core";
constexpr const char* kWqyFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr const char* kWqyPackage = "fonts-wqy-microhei";

}  // namespace

FontFiles InstalledFontFiles() {
  return FontFiles{std::string(kDejaVuFolder) + "DejaVuSans.ttf", std::string(kDejaVuFolder) + "DejaVuSansMono.ttf",
                   kWqyFile};
}

std::vector<MissingFontFile> MissingInstalledFontFiles() {
  const FontFiles files = InstalledFontFiles();
  const MissingFontFile all[] = {{files.sans, kDejaVuPackage}, {files.mono, kDejaVuPackage}, {files.cjk, kWqyPackage}};
  std::vector<MissingFontFile> missing;
  std::error_code error;
  for (const MissingFontFile& file : all) {
    // The error_code overload means a path that cannot be checked counts as missing instead of
    // throwing.
    if (!std::filesystem::is_regular_file(file.path, error)) missing.push_back(file);
  }
  return missing;
}

}  // namespace vorn::render
