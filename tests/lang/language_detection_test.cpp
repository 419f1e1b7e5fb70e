/*
 * Drives DetectLanguage over catalogues with a given List, a command-line id and a system id per
 * case. The id comes from the command line when the List text contains it, otherwise from the
 * mapped system id, and otherwise from the catalogue defaults. The name is that of the system
 * language unless the defaults apply.
 */
#include "lang/language_detection.h"

#include <gtest/gtest.h>

#include "lang/lang_fixture.h"

namespace vorn {
namespace {

struct DetectionCase {
  const char* title;
  std::string list;
  std::string commandLineId;
  int systemId;
  std::string id;
  std::string name;
  // Lets gtest print each case by its title in failure messages.
  friend void PrintTo(const DetectionCase& c, std::ostream* out) { *out << c.title; }
};

class Detection : public ::testing::TestWithParam<DetectionCase> {};

TEST_P(Detection, ChoosesTheLanguage) {
  const DetectionCase& c = GetParam();
  test::LangFixture fixture("[LanguageCollect]\nList=" + c.list +
                            "\nDefaultLanguageID=1033\nDefaultLanguageName=English (default)\n");
  LanguageState language{c.commandLineId, ""};
  DetectLanguage(language, fixture.files, fixture.kCatalogue, c.systemId);
  EXPECT_EQ(language.LanguageID, c.id);
  EXPECT_EQ(language.LanguageName, c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Detection,
    ::testing::Values(DetectionCase{"SwitchEnglishOnAChineseSystem", "2052,1033", "1033", 2052, "1033", "简体中文"},
                      DetectionCase{"SystemLanguageFillsAnEmptyId", "2052,1033", "", 2052, "2052", "简体中文"},
                      DetectionCase{"ModernSpanishBecomes1034", "2052,1033,1034", "", 3082, "1034", "Español"},
                      DetectionCase{"IdNotListedFallsBackToDefaults", "2052,1033", "1046", 1046, "1033",
                                    "English (default)"},
                      DetectionCase{"PlainSubstringTestAcceptsAPrefix", "2052,1033", "103", 2052, "103", "简体中文"},
                      DetectionCase{"HongKongReadsTraditionalChinese", "2052,1033,1028", "", 3076, "1028", "繁體中文"}),
    [](const auto& test) { return std::string(test.param.title); });

TEST(Detection, MissingCatalogueLeavesTheIdEmpty) {
  test::LangFixture fixture;
  LanguageState language{"1033", ""};
  // Without a catalogue, even an id given on the command line is cleared.
  DetectLanguage(language, fixture.files, fixture.kCatalogue, 1033);
  EXPECT_EQ(language.LanguageID, "");
  EXPECT_EQ(language.LanguageName, "");
}

}  // namespace
}  // namespace vorn
