#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "models/choice_list.h"

namespace vorn {

// The general code-page choice (46 texts, "Default" first).
std::span<const std::string_view> CodePageChoices();
// Rows of the name-to-number table behind CodePageNumber and CodePageName (50).
std::size_t CodePageNumberRowCount();

// Fills the box with the general code-page choice and selects the first entry.
void FillCodePageChoice(ChoiceList& box);

// The printer's number (decimal text) of the first row named exactly `name`;
// "0" when no row has that name.
std::string CodePageNumber(std::string_view name);

// The name of the first row whose number, as decimal text, equals `number`;
// "0" when no row has it.
std::string CodePageName(std::string_view number);

// The 16 international character sets in the order of their numbers ("U.S.A." 0 ... "China" 15).
std::vector<std::string> IntlCharsetNames();

// The printer's number of an international character set by its name; 0 for
// any other name.
[[nodiscard]] int IntlCharsetNumber(std::string_view name);

}  // namespace vorn
