#pragma once

#include <string>
#include <vector>

namespace vorn {

// The numbered common texts: "Lang_" + scope ("All" or "Pos") + "_" + eight
// digits + "_" + two digits, in the order they are loaded.
const std::vector<std::string>& NumberedTextKeys();

// The texts the main window loads with its captions: the shared words and
// messages, the font keys, then "Lang00010001" to "Lang00010025".
const std::vector<std::string>& MainWindowTextKeys();

// The texts TConstLangV holds for code that runs before or outside the windows.
const std::vector<std::string>& ConstLangTextKeys();

}  // namespace vorn
