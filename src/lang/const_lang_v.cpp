#include "lang/const_lang_v.h"

namespace vorn {

TConstLangV::TConstLangV(IniFiles& ini, const std::string& exeDir, const std::string& toolType)
    : ExeDir(exeDir),
      FilesDir(exeDir + "files/"),
      LanguageFileName(toolType == "Label" ? "UtilityForLabelLanguage.ini" : "UtilityForMobileLanguage.ini"),
      ini_(ini) {}

std::string TConstLangV::ReadConstText(std::string_view key) {
  if (LanguageID.empty()) {
    return {};
  }
  return ini_.ReadIniValue(FilesDir + LanguageFileName, LanguageID, key);
}

}  // namespace vorn
