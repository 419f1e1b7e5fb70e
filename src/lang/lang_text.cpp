#include "lang/lang_text.h"

namespace vorn {

std::string ReadLangText(FilesIni& files, const std::string& languageFileName, const LanguageState& language,
                         std::string_view key) {
  if (language.LanguageID.empty()) {
    return {};
  }
  return files.ReadFilesIni(languageFileName, language.LanguageID, key);
}

}  // namespace vorn
