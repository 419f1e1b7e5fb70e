/*
 * Checks the text-key sets and the CommonTexts loader against catalogues that LangFixture writes
 * into a temporary program folder. The key tests pin the size, uniqueness and order of
 * NumberedTextKeys and of the fixed key sets. The loader tests call LoadCommonTexts and
 * LoadMainWindowTexts with a LanguageState, then read text() and font(). Broken catalogues must
 * leave the font name empty and the point size unset, and DecimalNumber must reject anything but
 * plain decimal text. The TConstLangV tests cover how it picks a language id and when its texts
 * follow that id.
 */
#include "lang/common_texts.h"

#include <gtest/gtest.h>

#include <set>

#include "lang/common_text_keys.h"
#include "lang/const_lang_v.h"
#include "lang/lang_fixture.h"

namespace vorn {
namespace {

TEST(CommonTextKeys, NumberedKeysExpandEveryGroupOnce) {
  const std::vector<std::string>& keys = NumberedTextKeys();
  const std::set<std::string> unique(keys.begin(), keys.end());
  // A set drops duplicates, so equal sizes mean no key is produced twice.
  EXPECT_EQ(unique.size(), keys.size());
  // The list as the catalogue's authors keep it expands to 709 keys.
  EXPECT_EQ(keys.size(), 709u);
  // Each of these must appear exactly once. Together with the absent keys below, they fix which
  // members the expansion does and does not produce.
  for (const char* key : {"Lang_Pos_00010030_11", "Lang_Pos_00010004_12", "Lang_All_10010003_11",
                          "Lang_All_00210080_76", "Lang_All_00210128_99", "Lang_All_00210167_71",
                          "Lang_All_00210239_12", "Lang_All_00210380_11", "Lang_All_00910001_11"}) {
    EXPECT_EQ(unique.count(key), 1u) << key;
  }
  for (const char* absent : {"Lang_All_00210239_11", "Lang_All_00210080_13", "Lang_All_00210314_11"}) {
    EXPECT_EQ(unique.count(absent), 0u) << absent;
  }
  // The first and last entries fix the order of the expansion, not just its contents.
  EXPECT_EQ(keys.front(), "Lang_Pos_00010030_11");
  EXPECT_EQ(keys.back(), "Lang_All_00910001_11");
}

TEST(CommonTextKeys, FixedSetsHoldTheirKeys) {
  const std::vector<std::string>& main = MainWindowTextKeys();
  // The size is written as three summed counts. Index 64 below is the last of the first 65 keys,
  // and the final key closes the whole list of 93.
  EXPECT_EQ(main.size(), 65u + 3u + 25u);
  EXPECT_EQ(main.front(), "_MSG_Title_Message");
  EXPECT_EQ(main[64], "_E_ITW");
  EXPECT_EQ(main.back(), "Lang00010025");
  EXPECT_EQ(ConstLangTextKeys().size(), 54u);
}

TEST(CommonTexts, LoadsTheCurrentLanguageAndReadsTheFont) {
  test::LangFixture fixture(
      "[LanguageCollect]\nList=1033\n[1033]\n_OK=OK\n_FontName=WenQuanYi Micro Hei\n_FontSize=9\n"
      "_FontCharset=0\nLang_All_00210181_11=English\nLang00010025=Last\n");
  CommonTexts texts;
  const LanguageState language{"1033", "English"};
  // Both loads use the same catalogue and language. The bad-catalogue test below shows that
  // LoadMainWindowTexts alone is enough to fill font().
  texts.LoadCommonTexts(fixture.files, nullptr, fixture.kCatalogue, language);
  texts.LoadMainWindowTexts(fixture.files, fixture.kCatalogue, language);
  EXPECT_EQ(texts.text("Lang_All_00210181_11"), "English");
  EXPECT_EQ(texts.text("Lang00010025"), "Last");
  EXPECT_EQ(texts.text("_OK"), "");  // not one of the main window's keys
  // A key the catalogue lacks also reads as an empty string rather than failing.
  EXPECT_EQ(texts.text("_Err_OpenPort"), "");
  const LanguageFont font = texts.font();
  EXPECT_EQ(font.name, "WenQuanYi Micro Hei");
  EXPECT_EQ(font.pointSize, 9);
  EXPECT_EQ(font.charset, 0);
}

// One broken catalogue, with the font name and point size the loader must then report. pointSize
// is empty when no size can be read.
struct BadCatalogueCase {
  const char* title;
  std::string bytes;
  std::string fontName;
  std::optional<int> pointSize;
};

TEST(CommonTexts, BadCataloguesGiveEmptyTextsAndNoFontNumbers) {
  const std::string good = "[1033]\n_FontName=Sans\n_FontSize=9\n_FontCharset=0\n";
  // "[1033]\n" as UTF-16 LE without byte-order mark.
  static constexpr char kUtf16NoBom[] =
      "[\0"
      "1\0"
      "0\0"
      "3\0"
      "3\0"
      "]\0"
      "\n\0";
  // sizeof counts the literal's final terminator, so subtracting one keeps the embedded zero bytes
  // and gives 14 bytes, two per character.
  const std::string utf16NoBom(kUtf16NoBom, sizeof kUtf16NoBom - 1);
  // Every case loads only the main-window texts for id 1033. A catalogue that is unreadable, lacks
  // the section or holds a non-numeric size must leave pointSize unset rather than zero.
  for (const BadCatalogueCase& c : {
           // Truncated cuts right after the equals sign. '_FontSize=' starts at offset 22 and is
           // 10 long, so 32 bytes remain: the size value is empty while the name still reads as
           // Sans.
           BadCatalogueCase{"Missing", "", "", std::nullopt},
           BadCatalogueCase{"Truncated", good.substr(0, good.find("_FontSize=") + 10), "Sans", std::nullopt},
           BadCatalogueCase{"NonNumericSize", "[1033]\n_FontName=Sans\n_FontSize=nine\n", "Sans", std::nullopt},
           BadCatalogueCase{"UnmarkedUtf16", utf16NoBom, "", std::nullopt},
           BadCatalogueCase{"SectionMissing", "[2052]\n_FontName=Sans\n_FontSize=9\n", "", std::nullopt},
       }) {
    SCOPED_TRACE(c.title);
    test::LangFixture fixture;
    // Missing writes nothing at all, so the loader finds no file rather than an empty one.
    if (!c.bytes.empty()) fixture.writeCatalogue(c.bytes);
    CommonTexts texts;
    texts.LoadMainWindowTexts(fixture.files, fixture.kCatalogue, {"1033", ""});
    EXPECT_EQ(texts.font().name, c.fontName);
    EXPECT_EQ(texts.font().pointSize, c.pointSize);
  }
}

TEST(CommonTexts, DecimalNumbersOnly) {
  EXPECT_EQ(DecimalNumber("12"), 12);
  EXPECT_EQ(DecimalNumber("-1"), -1);
  // Empty text, trailing text, a leading space, a hex prefix and a value too large for the result
  // all give no number.
  for (const char* text : {"", "9pt", " 9", "0x10", "99999999999"}) EXPECT_FALSE(DecimalNumber(text)) << text;
}

struct ConstLangCase {
  const char* title;
  std::vector<std::string> arguments;
  int systemId;
  std::string id;
};

TEST(ConstLangV, ChoosesItsOwnLanguageAndLoadsItsTexts) {
  const std::string catalogue =
      "[LanguageCollect]\nList=2052,1033,1042\nDefaultLanguageID=1033\nDefaultLanguageName=English\n"
      "[1033]\n_OK=OK\nLang_Word_Space=1 1\n[2052]\n_OK=确定\n[1042]\n_OK=확인\n";
  // Only the first argument after the program name is read as a switch. '-KR' is not one of
  // TConstLangV's switches, so the system id decides. '-RU' does act as a switch, but the List
  // lacks its id, so the catalogue default wins even though system id 2052 is listed.
  for (const ConstLangCase& c : {
           ConstLangCase{"SwitchWins", {"prog", "-CN"}, 1033, "2052"},
           ConstLangCase{"KoreanSwitchIsNotItsOwn", {"prog", "-KR"}, 2052, "2052"},
           ConstLangCase{"OnlyTheFirstArgumentCounts", {"prog", "x", "-CN"}, 1033, "1033"},
           ConstLangCase{"SystemLanguageWithoutSwitch", {"prog"}, 2052, "2052"},
           ConstLangCase{"UnlistedFallsBackToTheDefault", {"prog", "-RU"}, 2052, "1033"},
       }) {
    SCOPED_TRACE(c.title);
    test::LangFixture fixture(catalogue);
    TConstLangV constLang(fixture.ini, fixture.exeDir(), "Label", c.arguments, c.systemId);
    EXPECT_EQ(constLang.LanguageID, c.id);
    // All three selection steps report done whichever step decided the id.
    EXPECT_TRUE(constLang.CommandLineStepDone && constLang.SystemLanguageStepDone && constLang.FileChoiceStepDone);
  }
}

TEST(ConstLangV, WordSpaceReadsAsOneBlankAndReloadFollowsTheId) {
  test::LangFixture fixture(
      "[LanguageCollect]\nList=2052,1033\n[1033]\n_OK=OK\nLang_Word_Space=1 1\n[2052]\n_OK=确定\n");
  TConstLangV constLang(fixture.ini, fixture.exeDir(), "Label", {"prog", "-EN"}, 1033);
  // The catalogue value '1 1' reads back as a single blank.
  EXPECT_EQ(constLang.text("Lang_Word_Space"), " ");
  EXPECT_EQ(constLang.text("_OK"), "OK");
  // Setting LanguageID alone changes nothing; the texts stay as loaded until ReloadConstTexts
  // reads them again.
  constLang.LanguageID = "2052";
  EXPECT_EQ(constLang.text("_OK"), "OK");
  constLang.ReloadConstTexts();
  EXPECT_EQ(constLang.text("_OK"), "确定");
  // The 2052 section has no word-space entry, so after the reload it reads empty instead of
  // keeping the old blank.
  EXPECT_EQ(constLang.text("Lang_Word_Space"), "");
}

TEST(ConstLangV, MobileToolReadsItsOwnCatalogue) {
  test::LangFixture fixture("[LanguageCollect]\nList=1033\n[1033]\n_OK=label\n");
  test::WriteFile(fixture.dir / "files" / "UtilityForMobileLanguage.ini",
                  "[LanguageCollect]\nList=1033\n[1033]\n_OK=mobile\n");
  // Tool type 'Mobile' makes TConstLangV read UtilityForMobileLanguage.ini in files/ instead of
  // the label catalogue the fixture wrote.
  TConstLangV constLang(fixture.ini, fixture.exeDir(), "Mobile", {"prog", "-EN"}, 1033);
  EXPECT_EQ(constLang.text("_OK"), "mobile");
}

}  // namespace
}  // namespace vorn
