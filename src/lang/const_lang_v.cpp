/*
 * Builds a standalone language holder. The constructor fixes the folders and the catalogue name,
 * chooses a language, then loads every key of ConstLangTextKeys. Each StepDone flag is set once
 * its stage of the choice has finished, with PathsStepDone first. Texts are read straight through
 * IniFiles, so no value hook applies to them.
 */
#include "lang/const_lang_v.h"

#include "core/command_line.h"
#include "lang/common_text_keys.h"
#include "lang/lang_text.h"
#include "lang/system_language.h"

namespace vorn {

TConstLangV::TConstLangV(IniFiles& ini, const std::string& exeDir, const std::string& toolType,
                         const std::vector<std::string>& arguments, int systemLanguageId)
    : ExeDir(exeDir),
      FilesDir(exeDir + "files/"),
      LanguageFileName(toolType == "Label" ? "UtilityForLabelLanguage.ini" : "UtilityForMobileLanguage.ini"),
      ini_(ini) {
  PathsStepDone = true;
  chooseLanguage(arguments, systemLanguageId);
  ReloadConstTexts();
}

void TConstLangV::chooseLanguage(const std::vector<std::string>& arguments, int systemLanguageId) {
  // The Korean switch belongs to the main window only: its texts come from the
  // language plug-in, which this holder does not use.
  const std::string switched = CommandLineLanguageId(arguments);
  // A "1042" switch is ignored, so LanguageID stays empty and the system language fills it next.
  if (switched != "1042") LanguageID = switched;
  CommandLineStepDone = true;

  const int mapped = MapSystemLanguageId(systemLanguageId);
  if (LanguageID.empty()) LanguageID = std::to_string(mapped);
  // The name comes from the mapped system language even when the switch chose the id; only an id
  // missing from the list replaces both.
  LanguageName = LanguageDisplayName(mapped);
  SystemLanguageStepDone = true;

  const std::string catalogue = FilesDir + LanguageFileName;
  const std::string list = ini_.ReadIniValue(catalogue, "LanguageCollect", "List");
  // A plain substring test: with List "2052,1033" the id "1033" passes, and an empty List sends
  // the id to the defaults.
  if (list.find(LanguageID) == std::string::npos) {
    LanguageID = ini_.ReadIniValue(catalogue, "LanguageCollect", "DefaultLanguageID");
    LanguageName = ini_.ReadIniValue(catalogue, "LanguageCollect", "DefaultLanguageName");
  }
  FileChoiceStepDone = true;
}

std::string TConstLangV::ReadConstText(std::string_view key) {
  // An empty LanguageID yields the empty text without reading the catalogue.
  if (LanguageID.empty()) {
    return {};
  }
  return ini_.ReadIniValue(FilesDir + LanguageFileName, LanguageID, key);
}

void TConstLangV::ReloadConstTexts() {
  for (const std::string& key : ConstLangTextKeys()) {
    std::string value = ReadConstText(key);
    if (key == "Lang_Word_Space") value = WordSpaceText(std::move(value));
    texts_[key] = std::move(value);
  }
}

const std::string& TConstLangV::text(std::string_view key) const {
  static const std::string kEmpty;
  // texts_ uses the default hash, so the key must be copied into a std::string for the lookup.
  const auto found = texts_.find(std::string(key));
  return found == texts_.end() ? kEmpty : found->second;
}

}  // namespace vorn
