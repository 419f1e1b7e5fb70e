/*
 * Fills the start-up configuration: LoadStartupConfig reads the option file's values through
 * FilesIni, logs them and runs the optional language step, while fixFileNames sets the data file
 * names as a separate call.
 */
#include "config/startup_config.h"

#include "config/option_file.h"

namespace vorn {

void StartupConfig::fixFileNames(const Folders& folders) {
  LanguageFileName = "UtilityForLabelLanguage.ini";
  TypeListFileName = "PrinterTypeList_Label.ini";
  PrinterMapFileName = "PrinterMap.ini";
  // Joined directly, so FilesDir is expected to end with a slash.
  PrinterMapFilePath = folders.FilesDir + PrinterMapFileName;
  ProtocolTypeFileName = "ProtocolType.ini";
  CompanyPrinterListFileName = "CompanyPrinterList_Label.txt";
}

void LoadStartupConfig(StartupConfig& config, FilesIni& files, const Folders& folders, DiagnosticLog& log,
                       const std::function<void()>& detectLanguage) {
  config.ToolType = files.ReadFilesIni(kOptionFileName, kOptionSection, "ToolType");
  if (config.ToolType.empty()) {
    // Unlike ReadToolType, this default is "Label" whatever the tool kind.
    config.ToolType = "Label";
  }
  config.OemCo = files.ReadFilesIni(kOptionFileName, kOptionSection, "OemCo");
  log.setToolType(config.ToolType);

  log.DebugLog("ToolType:" + config.ToolType);
  log.DebugLog("OemCo:" + config.OemCo);

  // An empty std::function is skipped, since calling it would throw std::bad_function_call.
  if (detectLanguage) {
    detectLanguage();
  }
  config.ConvertedImagePath = folders.ConvertedImagePath;
}

}  // namespace vorn
