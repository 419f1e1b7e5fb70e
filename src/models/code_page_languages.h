#pragma once

#include <string_view>

#include "models/choice_list.h"

namespace vorn {

// The code-page choices of the Oak and Maple parameter dialogs, one per printer
// command language. Each fill clears the box and leaves nothing selected; the
// dialog then selects the printer's code page with SelectChoiceByCode.
void FillTsplCodePages(ChoiceList& box);
void FillZplCodePages(ChoiceList& box);
void FillEplCodePages(ChoiceList& box);

enum class CodePageLanguage { kTspl, kZpl, kEpl };

// The list for the command language the printer reports: "tsc" and "tspl" give
// TSPL, "zpl" ZPL, anything else EPL.
CodePageLanguage CodePageLanguageOfPrinter(std::string_view printerLanguage);

// Fills the box with the list of `language`.
void FillLanguageCodePages(ChoiceList& box, CodePageLanguage language);

}  // namespace vorn
