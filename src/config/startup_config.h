#pragma once

#include <functional>
#include <string>

#include "config/data_files.h"
#include "config/folders.h"
#include "core/diagnostic_log.h"

namespace vorn {

// The configuration fixed at start-up and read everywhere afterwards.
struct StartupConfig {
  std::string ToolType;
  std::string OemCo;
  std::string LanguageFileName;
  std::string TypeListFileName;
  std::string PrinterMapFileName;
  std::string PrinterMapFilePath;
  std::string ProtocolTypeFileName;
  std::string CompanyPrinterListFileName;
  std::string ConvertedImagePath;

  // Fixes the data file names (done when the main window is first shown).
  void fixFileNames(const Folders& folders);
};

// Reads the option file into `config`, logs "ToolType:" and "OemCo:", runs the
// language detection, and fixes the scratch bitmap path. `detectLanguage` is
// the language choice of the catalogue; it may be empty.
void LoadStartupConfig(StartupConfig& config, FilesIni& files, const Folders& folders, DiagnosticLog& log,
                       const std::function<void()>& detectLanguage);

}  // namespace vorn
