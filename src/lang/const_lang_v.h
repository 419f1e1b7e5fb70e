#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "config/ini_file_access.h"

namespace vorn {

// The self-contained holder of common texts for code that runs before or
// outside the windows. It keeps its own copies of the folders, its own language
// choice and its own catalogue: "UtilityForLabelLanguage.ini" for the label
// tool type, "UtilityForMobileLanguage.ini" otherwise.
class TConstLangV {
 public:
  // Chooses its language (the first argument's switch "-CN" … "-ES", else the
  // system language, then the catalogue's "List" test with its defaults) and
  // loads its texts. `arguments` holds the program path at index 0.
  TConstLangV(IniFiles& ini, const std::string& exeDir, const std::string& toolType,
              const std::vector<std::string>& arguments, int systemLanguageId);

  // Its own plain read of the catalogue in its own language: no value hooks.
  std::string ReadConstText(std::string_view key);
  // Reads all its texts again, after LanguageID changed.
  void ReloadConstTexts();
  // One of its texts by key; the empty text for a key it does not hold.
  const std::string& text(std::string_view key) const;

  const std::string ExeDir;
  const std::string FilesDir;
  const std::string LanguageFileName;
  bool CommandLineStepDone = false;
  bool SystemLanguageStepDone = false;
  bool FileChoiceStepDone = false;
  bool PathsStepDone = false;
  std::string LanguageID;
  std::string LanguageName;

 private:
  void chooseLanguage(const std::vector<std::string>& arguments, int systemLanguageId);

  IniFiles& ini_;
  std::unordered_map<std::string, std::string> texts_;
};

}  // namespace vorn
