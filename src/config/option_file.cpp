/*
 * Reads the ToolType and OemCo values of the [Option] section in the option file under exeDir's
 * "files/" folder, through the given IniFiles reader.
 */
#include "config/option_file.h"

#include "core/run_modes.h"

namespace vorn {

namespace {

// exeDir is joined directly, so it is expected to end with a slash.
std::string optionFilePath(const std::string& exeDir) { return exeDir + "files/" + kOptionFileName; }

}  // namespace

std::string ReadToolType(IniFiles& ini, const std::string& exeDir, int toolKind) {
  const std::string toolType = ini.ReadIniValue(optionFilePath(exeDir), kOptionSection, "ToolType");
  if (!toolType.empty()) {
    return toolType;
  }
  // Any tool kind other than kToolKindMobile gives "Label".
  return toolKind == kToolKindMobile ? "Mobile" : "Label";
}

std::string ReadOemCo(IniFiles& ini, const std::string& exeDir) {
  return ini.ReadIniValue(optionFilePath(exeDir), kOptionSection, "OemCo");
}

}  // namespace vorn
