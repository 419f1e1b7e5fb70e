#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vorn {

// Reads one environment variable; the empty text when unset.
using EnvironmentReader = std::function<std::string(const char* name)>;

// The environment of this process.
std::string ProcessEnvironment(const char* name);

// The numeric language id of a locale name such as "zh_CN.UTF-8", "es_AR" or
// "de": language and territory first, then the language alone; "C", "POSIX"
// and unknown names give 1033 (English).
[[nodiscard]] int LanguageIdOfLocale(std::string_view locale);

// The system's default interface language: the locale of LC_ALL, else
// LC_MESSAGES, else LANG (the first that is set), as a numeric language id.
[[nodiscard]] int SystemLanguageId(const EnvironmentReader& environment);

// The id the catalogue is searched for: every Spanish variant becomes 1034,
// Portuguese (Portugal) 2070 becomes 1046, Chinese (Hong Kong) 3076 and (Macao)
// 5124 become 1028; every other id is kept.
[[nodiscard]] int MapSystemLanguageId(int languageId);

// The display name of a language id in its own language ("English",
// "简体中文"); ids without a name give "Language " and the id.
std::string LanguageDisplayName(int languageId);

}  // namespace vorn
