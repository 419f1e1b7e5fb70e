#pragma once

#include <string>

#include "config/data_files.h"
#include "lang/language_state.h"

namespace vorn {

// The start-up language choice of the main window, after the command line: the
// mapped system language fills an empty LanguageID and names the language;
// when the catalogue's "List" of "LanguageCollect" does not hold the id (a
// plain substring test), its "DefaultLanguageID" and "DefaultLanguageName"
// are taken instead.
void DetectLanguage(LanguageState& language, FilesIni& files, const std::string& languageFileName,
                    int systemLanguageId);

}  // namespace vorn
