#pragma once

#include <string>
#include <string_view>

#include "config/ini_files.h"

namespace vorn {

// The self-contained holder of common texts for code that runs before or
// outside the windows. It keeps its own copies of the folders, its own language
// id and its own catalogue: "UtilityForLabelLanguage.ini" for the label tool
// type, "UtilityForMobileLanguage.ini" otherwise.
class TConstLangV {
 public:
  TConstLangV(IniFiles& ini, const std::string& exeDir, const std::string& toolType);

  // Its own plain read of the catalogue in its own language: no value hooks.
  std::string ReadConstText(std::string_view key);

  const std::string ExeDir;
  const std::string FilesDir;
  const std::string LanguageFileName;
  std::string LanguageID;

 private:
  IniFiles& ini_;
};

}  // namespace vorn
