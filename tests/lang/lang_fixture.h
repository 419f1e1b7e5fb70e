#pragma once

#include <filesystem>
#include <string>

#include "config/data_files.h"
#include "config/ini_file_access.h"
#include "support/temp_dir.h"

namespace vorn::test {

// A program folder with a catalogue written as UTF-8 text and the data-file
// reader over it.
struct LangFixture {
  explicit LangFixture(const std::string& catalogue = "") : files(ini, dir.dir() + "files/") {
    std::filesystem::create_directories(dir / "files");
    if (!catalogue.empty()) writeCatalogue(catalogue);
  }
  void writeCatalogue(const std::string& text) { WriteFile(dir / "files" / kCatalogue, text); }
  std::string exeDir() const { return dir.dir(); }
  // Copies a test plug-in library beside the program under `relativePath`.
  void installPlugin(const std::string& library, const std::string& relativePath) {
    std::filesystem::create_directories((dir / relativePath).parent_path());
    std::filesystem::copy_file(std::string(VORN_TEST_PLUGIN_DIR) + library, dir / relativePath,
                               std::filesystem::copy_options::overwrite_existing);
  }

  static constexpr const char* kCatalogue = "UtilityForLabelLanguage.ini";
  TempDir dir;
  IniFiles ini;
  FilesIni files;
};

}  // namespace vorn::test
