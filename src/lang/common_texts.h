#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "config/data_files.h"
#include "lang/lang_plugin.h"
#include "lang/language_state.h"

namespace vorn {

// The language font of the current language, as the catalogue gives it. A
// size or character set that is not a decimal number is absent.
struct LanguageFont {
  std::string name;
  std::optional<int> pointSize;
  std::optional<int> charset;
};

// The common texts of the current language, by key: the numbered texts and
// the main window's set. They live for the whole run and are replaced as a
// whole on every language change.
class CommonTexts {
 public:
  // The text of `key`; the empty text for a key not loaded or absent.
  const std::string& text(std::string_view key) const;
  LanguageFont font() const;

  // The numbered texts, read with ReadLangTextDll.
  void LoadCommonTexts(FilesIni& files, const LangPlugin* plugin, const std::string& languageFileName,
                       const LanguageState& language);
  // The main window's shared words, messages and font keys, read with ReadLangText.
  void LoadMainWindowTexts(FilesIni& files, const std::string& languageFileName, const LanguageState& language);

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };
  std::unordered_map<std::string, std::string, Hash, std::equal_to<>> texts_;
};

// The decimal integer a whole text holds; nothing for any other text.
std::optional<int> DecimalNumber(std::string_view text);

}  // namespace vorn
