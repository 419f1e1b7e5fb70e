/*
 * Chooses the main window's start-up language from the mapped system id and the catalogue's
 * LanguageCollect section, read through FilesIni and its hooks.
 */
#include "lang/language_detection.h"

#include "lang/system_language.h"

namespace vorn {

void DetectLanguage(LanguageState& language, FilesIni& files, const std::string& languageFileName,
                    int systemLanguageId) {
  const int mapped = MapSystemLanguageId(systemLanguageId);
  // An id set earlier, for example by the command line, is kept; the name always follows the
  // system language unless the defaults replace it.
  if (language.LanguageID.empty()) language.LanguageID = std::to_string(mapped);
  language.LanguageName = LanguageDisplayName(mapped);

  const std::string list = files.ReadFilesIni(languageFileName, "LanguageCollect", "List");
  if (list.find(language.LanguageID) == std::string::npos) {
    language.LanguageID = files.ReadFilesIni(languageFileName, "LanguageCollect", "DefaultLanguageID");
    language.LanguageName = files.ReadFilesIni(languageFileName, "LanguageCollect", "DefaultLanguageName");
  }
}

}  // namespace vorn
