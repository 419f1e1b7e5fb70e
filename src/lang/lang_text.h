#pragma once

#include <string>
#include <string_view>

#include "config/data_files.h"
#include "lang/lang_plugin.h"
#include "lang/language_state.h"

namespace vorn {

// The text of `key` in the current language's section of the catalogue, read
// through the value hooks; the empty text when absent or no language is chosen.
std::string ReadLangText(FilesIni& files, const std::string& languageFileName, const LanguageState& language,
                         std::string_view key);

// The language plug-in's text when it exports "LangReadIni"; otherwise the
// catalogue's, value hooks included.
std::string ReadLangTextDll(FilesIni& files, const LangPlugin* plugin, std::string_view fileName,
                            std::string_view section, std::string_view key);

// "Lang_Word_Space" is stored as a blank between two "1" so that trimming
// keeps it; every "1" is removed after reading.
std::string WordSpaceText(std::string stored);

}  // namespace vorn
