/*
 * Checks how locale names and environment variables become the numeric language ids the catalogues
 * use, how system ids fold into catalogue ids, and which display names those ids get.
 */
#include "lang/system_language.h"

#include <gtest/gtest.h>

#include <map>

namespace vorn {
namespace {

TEST(SystemLanguage, LocaleNamesBecomeLanguageIds) {
  // Codeset and @modifier suffixes are ignored; language and territory pick the id. A known
  // language with an unlisted territory, such as de_LU, gets the bare language id. C, POSIX,
  // unknown and empty locales read as 1033, the same as en_US.
  const std::map<std::string, int> cases = {
      {"zh_CN.UTF-8", 2052},
      {"en_US.UTF-8", 1033},
      {"zh_TW.UTF-8", 1028},
      {"zh_HK", 3076},
      {"ja_JP.UTF-8", 1041},
      {"ru_RU.KOI8-R", 1049},
      {"pt_BR.UTF-8", 1046},
      {"pt_PT@euro", 2070},
      {"es_ES.UTF-8", 3082},
      {"es_AR", 11274},
      {"es_US", 1034},
      {"ko_KR.EUC-KR", 1042},
      {"de", 7},
      {"de_DE.UTF-8", 1031},
      {"de_LU", 7},
      {"it_IT", 1040},
      {"fr_FR", 1036},
      {"C", 1033},
      {"POSIX", 1033},
      {"C.UTF-8", 1033},
      {"xx_YY", 1033},
      {"", 1033},
  };
  for (const auto& [locale, id] : cases) EXPECT_EQ(LanguageIdOfLocale(locale), id) << locale;
}

TEST(SystemLanguage, FirstSetVariableWins) {
  std::map<std::string, std::string> environment = {{"LANG", "ja_JP.UTF-8"}, {"LC_MESSAGES", "ru_RU.UTF-8"}};
  // The map's operator[] yields an empty string for names that are not set, and SystemLanguageId
  // treats an empty string as unset.
  const EnvironmentReader reader = [&](const char* name) { return environment[name]; };
  // LC_MESSAGES beats LANG here, LC_ALL beats both in the next check, and with nothing set the
  // result is 1033.
  EXPECT_EQ(SystemLanguageId(reader), 1049);
  environment["LC_ALL"] = "zh_CN.UTF-8";
  EXPECT_EQ(SystemLanguageId(reader), 2052);
  environment.clear();
  EXPECT_EQ(SystemLanguageId(reader), 1033);
}

TEST(SystemLanguage, MappingFoldsVariantsIntoTheCatalogueIds) {
  const std::map<int, int> cases = {{3082, 1034}, {2058, 1034},   {20490, 1034}, {1034, 1034},
                                    {2070, 1046}, {3076, 1028},   {5124, 1028},  {2052, 2052},
                                    {1033, 1033}, {21514, 21514}, {7, 7}};
  for (const auto& [system, mapped] : cases) EXPECT_EQ(MapSystemLanguageId(system), mapped) << system;
}

TEST(SystemLanguage, EveryCatalogueLanguageHasADisplayName) {
  for (int id : {2052, 1033, 1028, 1041, 1049, 1046, 1034, 1042, 7, 1040, 1036}) {
    // rfind at position 0 only tests for a 'Language ' prefix, which is the form unknown ids get.
    EXPECT_EQ(LanguageDisplayName(id).rfind("Language ", 0), std::string::npos) << id;
  }
  EXPECT_EQ(LanguageDisplayName(9999), "Language 9999");
}

}  // namespace
}  // namespace vorn
