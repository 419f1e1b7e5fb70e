/*
 * Keeps the common texts of the current language in one map with a transparent hash, so lookups by
 * string_view need no temporary string. Each load writes only the keys it reads and leaves other
 * entries as they were; font() builds its result from three of those entries through
 * DecimalNumber.
 */
#include "lang/common_texts.h"

#include <charconv>

#include "lang/common_text_keys.h"
#include "lang/lang_text.h"

namespace vorn {

const std::string& CommonTexts::text(std::string_view key) const {
  static const std::string kEmpty;
  const auto found = texts_.find(key);
  // A missing key yields a reference to one static empty string, never an inserted entry, so
  // text() stays const.
  return found == texts_.end() ? kEmpty : found->second;
}

LanguageFont CommonTexts::font() const {
  return {text("_FontName"), DecimalNumber(text("_FontSize")), DecimalNumber(text("_FontCharset"))};
}

void CommonTexts::LoadCommonTexts(FilesIni& files, const LangPlugin* plugin, const std::string& languageFileName,
                                  const LanguageState& language) {
  for (const std::string& key : NumberedTextKeys()) {
    texts_[key] = ReadLangTextDll(files, plugin, languageFileName, language.LanguageID, key);
  }
}

void CommonTexts::LoadMainWindowTexts(FilesIni& files, const std::string& languageFileName,
                                      const LanguageState& language) {
  for (const std::string& key : MainWindowTextKeys()) {
    texts_[key] = ReadLangText(files, languageFileName, language, key);
  }
}

std::optional<int> DecimalNumber(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // Examples: "12" gives 12; "12pt" stops at 'p', so stop differs from end and nothing is
  // returned; " 12" gives nothing because from_chars skips no leading blank.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace vorn
