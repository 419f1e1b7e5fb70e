#pragma once

#include <string>

#include "config/data_files.h"
#include "lang/lang_plugin.h"

namespace vorn {

// The value hook of the language catalogues ("UtilityForLabelLanguage.ini"
// and "UtilityForMobileLanguage.ini"):
// - the "Label_Rho" edition of the label tool reads an edition variant of a
//   key (a fixed prefix per language before the key) where the catalogue has
//   one, and its "List" of "LanguageCollect" gains ",1042";
// - the plug-in languages ("1042", "7", "1040", "1036") take their texts from
//   the language plug-in when it serves them, and "_FontCharset" defaults to
//   "1" there ("1042" always has "1").
// `toolType` and `oemCo` are read at each call: they are fixed only once the
// option file has been read.
class LanguageHook : public FilesIniHook {
 public:
  LanguageHook(const std::string& toolType, const std::string& oemCo, const LangPlugin* plugin);

  [[nodiscard]] bool handles(const FilesIniRead& read) const override;
  std::string read(const FilesIniRead& read, IniFiles& plain, const std::string& path) override;

 private:
  [[nodiscard]] bool isRhoLabelEdition() const;

  const std::string& toolType_;
  const std::string& oemCo_;
  const LangPlugin* plugin_;
};

// The edition variant key of `key` in a language section, or the empty text
// for a section without a variant prefix.
std::string RhoVariantKey(std::string_view section, std::string_view key);

}  // namespace vorn
