/*
 * Implements the catalogue value hook. handles() claims reads of the two catalogue file names.
 * read() first picks the key, then reads the plain value, then adjusts that value by section. A
 * variant key is used only where the catalogue holds it, so catalogues without variants read as
 * usual.
 */
#include "lang/language_hook.h"

#include <array>
#include <utility>

namespace vorn {

namespace {

constexpr std::string_view kLabelCatalogue = "UtilityForLabelLanguage.ini";
constexpr std::string_view kMobileCatalogue = "UtilityForMobileLanguage.ini";

// Maps each language section id to the text that is put before a key to form its variant key; a
// section not listed has no variant.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kRhoVariantPrefixes = {{
    {"2052", "(简体中文)____________(未知)________________{LWR999} - "},
    {"1033", "(英语)________________(未知)________________{LWR999} - "},
    {"1028", "(繁体中文)____________(未知)________________{LWR999} - "},
    {"1041", "(日语)________________(未知)________________{LWR999} - "},
    {"1049", "(俄语)________________(未知)________________{LWR999} - "},
    {"1034", "(西班牙语)____________(未知)________________{LWR999} - "},
}};

constexpr std::array<std::string_view, 4> kPluginLanguages = {"1042", "7", "1040", "1036"};

bool IsPluginLanguage(std::string_view section) {
  for (const std::string_view id : kPluginLanguages) {
    if (id == section) return true;
  }
  return false;
}

}  // namespace

std::string RhoVariantKey(std::string_view section, std::string_view key) {
  for (const auto& [id, prefix] : kRhoVariantPrefixes) {
    if (id == section) return std::string(prefix).append(key);
  }
  return {};
}

LanguageHook::LanguageHook(const std::string& toolType, const std::string& oemCo, const LangPlugin* plugin)
    : toolType_(toolType), oemCo_(oemCo), plugin_(plugin) {}

bool LanguageHook::handles(const FilesIniRead& read) const {
  return read.fileName == kLabelCatalogue || read.fileName == kMobileCatalogue;
}

bool LanguageHook::isRhoLabelEdition() const { return toolType_ == "Label" && oemCo_ == "Label_Rho"; }

std::string LanguageHook::read(const FilesIniRead& read, IniFiles& plain, const std::string& path) {
  std::string key(read.key);
  if (isRhoLabelEdition()) {
    const std::string variant = RhoVariantKey(read.section, read.key);
    // IniKeyExists is checked first, so an absent variant falls back to the plain key instead of
    // giving an empty text.
    if (!variant.empty() && plain.IniKeyExists(path, read.section, variant)) key = variant;
  }
  std::string value = plain.ReadIniValue(path, read.section, key);

  if (IsPluginLanguage(read.section)) {
    if (read.key == "_FontCharset") {
      // For "1042" the charset is always "1", even when the catalogue gives one; other plug-in
      // languages keep theirs unless it is empty. The plug-in is never asked for this key.
      if (read.section == "1042" || value.empty()) value.assign(1, '1');
    } else if (plugin_ && plugin_->hasLangReadIni()) {
      // The plug-in's answer replaces the catalogue value, even when that answer is empty.
      value = plugin_->LangReadIni(read.fileName, read.section, read.key).value_or(std::string());
    }
  } else if (read.section == "LanguageCollect" && read.key == "List" && isRhoLabelEdition()) {
    // Adding ",1042" lets the Korean id pass the list's substring test in this edition.
    value.append(",1042");
  }
  return value;
}

}  // namespace vorn
