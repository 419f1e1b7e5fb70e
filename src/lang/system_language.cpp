/*
 * Derives a numeric language id from the POSIX locale environment and maps it onto the ids and
 * names the program knows. SystemLanguageId takes the first non-empty of LC_ALL, LC_MESSAGES and
 * LANG. LanguageIdOfLocale strips the encoding and modifier and looks up the name,
 * MapSystemLanguageId folds regional variants, and LanguageDisplayName names the result. Unknown
 * locales fall back to 1033 and unknown ids to a generic name.
 */
#include "lang/system_language.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace vorn {

namespace {

struct LocaleId {
  std::string_view locale;
  int id;
};

// Language-and-territory names first; a bare language name is the fallback
// for territories not listed.
// clang-format off
constexpr std::array<LocaleId, 60> kLocaleIds = {{
    {"zh_CN", 2052},  {"zh_SG", 4100},  {"zh_TW", 1028},  {"zh_HK", 3076},  {"zh_MO", 5124},  {"zh", 2052},
    {"en_US", 1033},  {"en_GB", 2057},  {"en_AU", 3081},  {"en_CA", 4105},  {"en", 1033},    {"ja", 1041},
    {"ko", 1042},     {"ru", 1049},     {"pt_BR", 1046},  {"pt_PT", 2070},  {"pt", 2070},    {"es_ES", 3082},
    {"es_MX", 2058},  {"es_GT", 4106},  {"es_CR", 5130},  {"es_PA", 6154},  {"es_DO", 7178},  {"es_VE", 8202},
    {"es_CO", 9226},  {"es_PE", 10250}, {"es_AR", 11274}, {"es_EC", 12298}, {"es_CL", 13322}, {"es_UY", 14346},
    {"es_PY", 15370}, {"es_BO", 16394}, {"es_SV", 17418}, {"es_HN", 18442}, {"es_NI", 19466}, {"es_PR", 20490},
    // Spanish territories without an id of their own take the primary Spanish id.
    {"es", 1034},     {"de_DE", 1031},  {"de_CH", 2055},  {"de_AT", 3079},  {"de", 7},       {"it_IT", 1040},
    {"it_CH", 2064},  {"it", 1040},     {"fr_FR", 1036},  {"fr_BE", 2060},  {"fr_CA", 3084},  {"fr_CH", 4108},
    {"fr", 1036},     {"nl", 1043},     {"pl", 1045},     {"tr", 1055},     {"vi", 1066},     {"th", 1054},
    {"ar", 1025},     {"he", 1037},     {"cs", 1029},     {"uk", 1058},     {"C", 1033},      {"POSIX", 1033},
}};
// clang-format on

constexpr int kEnglish = 1033;

// Every Spanish regional id in kLocaleIds plus the primary 1034, all folded to 1034 by
// MapSystemLanguageId.
constexpr std::array<int, 20> kSpanishVariants = {1034,  2058,  3082,  4106,  5130,  6154,  7178,  8202,  9226,  10250,
                                                  11274, 12298, 13322, 14346, 15370, 16394, 17418, 18442, 19466, 20490};

struct LanguageName {
  int id;
  std::string_view name;
};

// An id without an entry gets the generic name; for example, "cs" maps to 1029 and is named
// "Language 1029".
constexpr std::array<LanguageName, 24> kNames = {{
    {1033, "English"},
    {2057, "English (United Kingdom)"},
    {3081, "English (Australia)"},
    {4105, "English (Canada)"},
    {2052, "简体中文"},
    {4100, "简体中文(新加坡)"},
    {1028, "繁體中文"},
    {1041, "日本語"},
    {1042, "한국어"},
    {1049, "Русский"},
    {1046, "Português (Brasil)"},
    {1034, "Español"},
    {7, "Deutsch"},
    {1031, "Deutsch (Deutschland)"},
    {1040, "Italiano"},
    {1036, "Français"},
    {1043, "Nederlands"},
    {1045, "Polski"},
    {1055, "Türkçe"},
    {1066, "Tiếng Việt"},
    {1054, "ไทย"},
    {1025, "العربية"},
    {1037, "עברית"},
    {1058, "Українська"},
}};

// "zh_CN.UTF-8@euro" -> "zh_CN".
std::string_view LocaleName(std::string_view locale) {
  // find_first_of returns npos when neither character occurs, and substr then keeps the whole
  // text.
  const std::size_t end = locale.find_first_of(".@");
  return locale.substr(0, end);
}

}  // namespace

std::string ProcessEnvironment(const char* name) {
  const char* value = std::getenv(name);
  // An unset variable reads as the empty text, which SystemLanguageId treats as not set.
  return value ? value : "";
}

int LanguageIdOfLocale(std::string_view locale) {
  const std::string_view name = LocaleName(locale);
  // Example: "de_LU.UTF-8" gives the name "de_LU" and the language "de"; the full name is not
  // listed, so the fallback gives 7.
  const std::string_view language = name.substr(0, name.find('_'));
  // The whole table is searched for the full name before the bare language is tried, so "fr_CA"
  // finds 3084 and never the "fr" fallback.
  for (const std::string_view candidate : {name, language}) {
    for (const LocaleId& entry : kLocaleIds) {
      if (entry.locale == candidate) return entry.id;
    }
  }
  return kEnglish;
}

int SystemLanguageId(const EnvironmentReader& environment) {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::string value = environment(variable);
    // The first set variable decides even when its locale is unknown. For example, LC_ALL "xx_YY"
    // gives 1033 even when LANG is "fr_FR".
    if (!value.empty()) return LanguageIdOfLocale(value);
  }
  return kEnglish;
}

int MapSystemLanguageId(int languageId) {
  // Examples: 2058 gives 1034, 2070 gives 1046, 3076 and 5124 give 1028, and 2057 passes
  // unchanged.
  if (std::find(kSpanishVariants.begin(), kSpanishVariants.end(), languageId) != kSpanishVariants.end()) return 1034;
  if (languageId == 2070) return 1046;
  if (languageId == 3076 || languageId == 5124) return 1028;
  return languageId;
}

std::string LanguageDisplayName(int languageId) {
  for (const LanguageName& entry : kNames) {
    if (entry.id == languageId) return std::string(entry.name);
  }
  // Example: 1029 gives "Language 1029".
  return std::string("Language ").append(std::to_string(languageId));
}

}  // namespace vorn
