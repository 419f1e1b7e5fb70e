#pragma once

#include <string>

namespace vorn {

// The interface language in force: a numeric language id held as decimal text
// ("1033"), empty until chosen, and the display name of the detected language.
struct LanguageState {
  std::string LanguageID;
  std::string LanguageName;
};

}  // namespace vorn
