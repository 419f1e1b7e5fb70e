#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "lang/offered_languages.h"

namespace vorn {

// Makes the language named `selectedName` in the box the interface language:
// LanguageID, the language plug-in, the common texts and TConstLangV's texts.
// The empty entry (or a name not offered) changes nothing. True when the
// language was applied; the main window then reloads its captions.
[[nodiscard]] bool ChangeLanguage(App& app, const std::vector<OfferedLanguage>& offered, std::string_view selectedName);

// Says that the choice could not be stored, naming the settings file as "{0}".
inline constexpr const char* kToolLangSaveErrorKey = "FormMain_Label_ErrSaveToolLang";

// The store button: the id of the selected name (the empty text for the empty
// entry) is stored as [SysPm] "ToolLang", then the language is applied. A
// choice that cannot be stored is reported in an error box and still applied
// for this run.
[[nodiscard]] bool StoreToolLanguage(App& app, const std::vector<OfferedLanguage>& offered,
                                     std::string_view selectedName);

// The read-back button: [SysPm] "ToolLang" is read again; the position of its
// language in the box when it is offered (the language is not applied).
std::optional<std::size_t> ReadBackToolLanguage(App& app, const std::vector<OfferedLanguage>& offered);

// At start-up, after the box is filled: a stored language that is offered is
// applied, and its position is the entry the box shows from then on (so that
// the store button stores it again). Nothing for an empty or unknown
// ToolLang: the detected language stays and the box keeps its entry.
std::optional<std::size_t> ApplyStoredToolLanguage(App& app, const std::vector<OfferedLanguage>& offered);

// The languages the box offers now, named in the current language.
std::vector<OfferedLanguage> OfferedLanguages(App& app, const LanguageEnabled& enabled);

}  // namespace vorn
