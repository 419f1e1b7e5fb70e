/*
 * Builds a throwaway App for tests. The constructor lays out program, system-root and local
 * folders under a temporary directory and writes the default language catalogue. app() then
 * creates the App on first use from those paths and from the fixture's message boxes, clock and
 * transports. start runs the same three startup steps as the desktop program, in that order, and
 * logLines reads back what the App logged.
 */
#include "support/app_fixture.h"

#include <filesystem>
#include <fstream>
#include <set>

#include "app/startup.h"
#include "core/diagnostic_log.h"

namespace vorn::test {

AppFixture::AppFixture() {
  // The program folder's files/ sub-folder must exist before writeCatalogue writes into it.
  std::filesystem::create_directories(dir / "exe" / "files");
  std::filesystem::create_directories(dir / "root");
  std::filesystem::create_directories(dir / "local");
  writeCatalogue(kCatalogue);
}

void AppFixture::copyShippedData() {
  std::filesystem::copy(std::filesystem::path(VORN_SOURCE_DIR) / "data" / "files", dir / "exe" / "files",
                        std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
}

void AppFixture::writeCatalogue(const std::string& text) {
  WriteFile(dir / "exe" / "files" / "UtilityForLabelLanguage.ini", text);
}

AppPaths AppFixture::paths() const {
  // dir.dir() is joined directly with each folder name, and each path ends with a slash.
  return AppPaths{
      .exeDir = dir.dir() + "exe/", .systemRoot = dir.dir() + "root/", .localAppData = dir.dir() + "local/"};
}

App& AppFixture::app() {
  // The App is built on first use, so transports and the other fields set before then take effect.
  // systemLanguageId reads systemLanguage on every call, so later changes to it are seen too.
  if (!app_) {
    app_ = std::make_unique<App>(paths(), boxes, clock, transports);
    app_->systemLanguageId = [this] { return systemLanguage; };
  }
  return *app_;
}

App& AppFixture::start(const std::vector<std::string>& arguments) {
  // The first element stands for the program's own path inside the program folder; the test's
  // arguments follow it.
  std::vector<std::string> commandLine = {dir.dir() + "exe/vorn-utility"};
  commandLine.insert(commandLine.end(), arguments.begin(), arguments.end());
  RunStartup(app(), commandLine);
  OnMainWindowCreated(app(), commandLine);
  OnMainWindowFirstShown(app());
  return app();
}

void AppFixture::createDebugMarker() { WriteFile(app().markers.DebugMarkerFile, ""); }

void AppFixture::createExeMarker() { WriteFile(app().markers.ExeMarkerFile, ""); }

std::vector<std::string> AppFixture::logLines(const std::string& base) const {
  const auto folder = dir.path() / "root" / kMarkerFolderName / base / "Log" / "DebugLog";
  // std::set orders the paths, so lines come back in file-name order. The error_code overload
  // yields no entries, without throwing, when the log folder does not exist.
  std::set<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    files.insert(entry.path());
  }
  std::vector<std::string> lines;
  for (const auto& file : files) {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
      lines.push_back(line);
    }
  }
  return lines;
}

}  // namespace vorn::test
