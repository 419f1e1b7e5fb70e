#pragma once

#include <string>

#include "config/ini_file_access.h"

namespace vorn {

inline constexpr const char* kOptionFileName = "Option.ini";
inline constexpr const char* kOptionSection = "Option";

// [Option] "ToolType" of exeDir + "files/Option.ini"; when empty, "Mobile" for
// the mobile tool kind and "Label" for the label tool kind. For objects created
// before start-up has finished.
std::string ReadToolType(IniFiles& ini, const std::string& exeDir, int toolKind);

// [Option] "OemCo" of the same file, with no default.
std::string ReadOemCo(IniFiles& ini, const std::string& exeDir);

}  // namespace vorn
