/*
 * Reads catalogue texts for the language code, choosing between the plug-in and the hooked
 * catalogue read, and removes the guards of the stored blank.
 */
#include "lang/lang_text.h"

#include <algorithm>

namespace vorn {

std::string ReadLangText(FilesIni& files, const std::string& languageFileName, const LanguageState& language,
                         std::string_view key) {
  if (language.LanguageID.empty()) {
    return {};
  }
  return files.ReadFilesIni(languageFileName, language.LanguageID, key);
}

std::string ReadLangTextDll(FilesIni& files, const LangPlugin* plugin, std::string_view fileName,
                            std::string_view section, std::string_view key) {
  if (plugin && plugin->hasLangReadIni()) {
    // When the plug-in exports LangReadIni, it answers every read; a text it lacks comes back
    // empty and the catalogue is not consulted.
    return plugin->LangReadIni(fileName, section, key).value_or(std::string());
  }
  return files.ReadFilesIni(fileName, section, key);
}

std::string WordSpaceText(std::string stored) {
  // Example: a stored "1 1" becomes " ".
  stored.erase(std::remove(stored.begin(), stored.end(), '1'), stored.end());
  return stored;
}

}  // namespace vorn
