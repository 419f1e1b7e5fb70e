#pragma once

#include <string>
#include <string_view>

#include "config/files_ini.h"
#include "lang/language_state.h"

namespace vorn {

// The text of `key` in the current language's section of the catalogue, read
// through the value hooks; the empty text when absent.
std::string ReadLangText(FilesIni& files, const std::string& languageFileName, const LanguageState& language,
                         std::string_view key);

}  // namespace vorn
