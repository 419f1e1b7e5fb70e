/*
 * Checks choosing the tool language: which languages are offered and under what names, how a
 * choice is stored in the settings file and applied to the app's texts, what happens when the file
 * cannot take it, and how a stored choice is read back or applied at start-up. Each fixture writes
 * a small two-language catalogue before the app starts, and a predicate stands for the edition's
 * enabled languages.
 */
#include "app/language_change.h"

#include <gtest/gtest.h>

#include "app/startup.h"
#include "core/atomic_file.h"
#include "core/bytes.h"
#include "support/app_fixture.h"

namespace vorn {
namespace {

using test::AppFixture;

// Both sections carry the same common keys, so a switch can be seen by reading any of them; only
// the English section has the save-error text with its {0} placeholder.
const std::string kCatalogue =
    "[LanguageCollect]\nList=2052,1033\nDefaultLanguageID=1033\nDefaultLanguageName=English\n"
    "[1033]\n_OK=OK\n_Read=Read\nLang_All_00210181_11=English\nLang_All_00210181_12=Simplified Chinese\n"
    "Lang_All_00210181_19=Korean\nFormMain_Label_btnQuit=Quit\nFormMain_Label_ErrSaveToolLang=Not saved in {0}\n"
    "[2052]\n_OK=确定\n_Read=读取\nLang_All_00210181_11=英语\nLang_All_00210181_12=简体中文\n"
    "Lang_All_00210181_19=韩语\nFormMain_Label_btnQuit=退出\n";

// Stands for an edition that enables only Simplified Chinese and English.
const LanguageEnabled kChineseAndEnglish = [](std::string_view id) { return id == "2052" || id == "1033"; };

class LanguageChange : public ::testing::Test {
 protected:
  // The catalogue must exist before start, which loads the chosen language's texts.
  LanguageChange() { fixture.writeCatalogue(kCatalogue); }
  App& start(const std::vector<std::string>& arguments) { return fixture.start(arguments); }
  // Reads the value from the settings file rather than the in-memory copy.
  std::string storedToolLang() {
    TVornVar& vornVar = *fixture.app().vornVar;
    return vornVar.ReadSysPmValue(vornVar.SettingsSection, vornVar.LanguageKey);
  }
  AppFixture fixture;
};

TEST_F(LanguageChange, FirstShowLoadsTheCommonTextsOfTheChosenLanguage) {
  App& app = start({"-CN"});
  EXPECT_EQ(app.texts.text("_Read"), "读取");
  EXPECT_EQ(app.texts.text("Lang_All_00210181_11"), "英语");
  EXPECT_EQ(app.ReadLangText("FormMain_Label_btnQuit"), "退出");
  EXPECT_EQ(app.constLangV->text("_OK"), "确定");
}

TEST_F(LanguageChange, OfferedListIsNamedInTheCurrentLanguageAndFollowsTheEdition) {
  App& app = start({"-EN"});
  // The list starts with an empty entry, and names come from the current language, here English.
  const std::vector<OfferedLanguage> offered = OfferedLanguages(app, kChineseAndEnglish);
  ASSERT_EQ(offered.size(), 3u);
  EXPECT_EQ(offered[0].id, "");
  EXPECT_EQ(offered[1].id, "2052");
  EXPECT_EQ(offered[1].name, "Simplified Chinese");
  EXPECT_EQ(offered[2].id, "1033");
  // With every language enabled the list holds ids the catalogue's own list does not name, in a
  // fixed order after the empty entry.
  const std::vector<OfferedLanguage> all = OfferedLanguages(app, [](std::string_view) { return true; });
  std::vector<std::string> ids;
  for (const OfferedLanguage& language : all) ids.push_back(language.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"", "2052", "1033", "1042", "7", "1040", "1036"}));
}

TEST_F(LanguageChange, StoringAChoiceStoresItsIdAndAppliesIt) {
  App& app = start({"-EN"});
  const std::vector<OfferedLanguage> offered = OfferedLanguages(app, kChineseAndEnglish);
  // The choice is found by its shown name; the id is stored and the language, common texts and
  // constant texts all switch to it.
  EXPECT_TRUE(StoreToolLanguage(app, offered, "Simplified Chinese"));
  EXPECT_EQ(storedToolLang(), "2052");
  EXPECT_EQ(app.vornVar->ToolLang, "2052");
  EXPECT_EQ(app.language.LanguageID, "2052");
  EXPECT_EQ(app.texts.text("_Read"), "读取");
  EXPECT_EQ(app.constLangV->LanguageID, "2052");
  EXPECT_EQ(app.constLangV->text("_OK"), "确定");
}

// A settings file that cannot take the choice (here one that is no text) is
// left as it is, the operator is told the choice will not last, and the
// language still changes for this run.
TEST_F(LanguageChange, AChoiceThatCannotBeStoredIsReportedAndStillApplied) {
  App& app = start({"-EN"});
  const std::string path = app.vornVar->SysPmIniPath;
  // Written atomically so the settings file holds exactly these non-text bytes.
  const std::string unreadable = "[SysPm]\nToolLang=\xFF\xFF\n";
  ASSERT_TRUE(WriteFileAtomically(path, Bytes(unreadable.begin(), unreadable.end())).ok());
  const std::vector<OfferedLanguage> offered = OfferedLanguages(app, kChineseAndEnglish);

  // The call still reports the change, shows one error box naming the settings file and leaves the
  // file's bytes untouched.
  EXPECT_TRUE(StoreToolLanguage(app, offered, "Simplified Chinese"));
  ASSERT_EQ(fixture.boxes.shown().size(), 1u);
  EXPECT_EQ(fixture.boxes.shown()[0].kind, ScriptedMessageBoxes::Kind::Error);
  EXPECT_NE(fixture.boxes.shown()[0].text.find(path), std::string::npos) << fixture.boxes.shown()[0].text;
  EXPECT_EQ(app.language.LanguageID, "2052");
  const auto kept = ReadFileBytes(path);
  ASSERT_TRUE(kept);
  EXPECT_EQ(std::string(kept->begin(), kept->end()), unreadable);
}

TEST_F(LanguageChange, StoringTheEmptyEntryStoresEmptyAndKeepsTheLanguage) {
  App& app = start({"-CN"});
  const std::vector<OfferedLanguage> offered = OfferedLanguages(app, kChineseAndEnglish);
  // From the Chinese start, English is chosen by its Chinese name.
  ASSERT_TRUE(StoreToolLanguage(app, offered, "英语"));
  // The empty entry returns false, stores an empty value and leaves the English chosen just before
  // in force.
  EXPECT_FALSE(StoreToolLanguage(app, offered, ""));
  EXPECT_EQ(storedToolLang(), "");
  EXPECT_EQ(app.language.LanguageID, "1033");
  EXPECT_EQ(app.texts.text("_Read"), "Read");
}

TEST_F(LanguageChange, ReadBackShowsTheStoredLanguageWithoutApplyingIt) {
  App& app = start({"-EN"});
  const std::vector<OfferedLanguage> offered = OfferedLanguages(app, kChineseAndEnglish);
  TVornVar& vornVar = *app.vornVar;
  ASSERT_TRUE(vornVar.WriteSysPmValue(vornVar.SettingsSection, vornVar.LanguageKey, "2052"));
  // The stored id maps to its index in the offered list, here 1, and the current language is not
  // changed.
  EXPECT_EQ(ReadBackToolLanguage(app, offered), std::optional<std::size_t>(1));
  EXPECT_EQ(app.language.LanguageID, "1033");
  ASSERT_TRUE(vornVar.WriteSysPmValue(vornVar.SettingsSection, vornVar.LanguageKey, "1049"));
  // An id outside the offered list gives no entry.
  EXPECT_EQ(ReadBackToolLanguage(app, offered), std::nullopt);
}

TEST_F(LanguageChange, AStoredOfferedLanguageReplacesTheStartUpChoiceAndIsTheBoxEntry) {
  struct Case {
    const char* stored;
    const char* languageId;
    std::optional<std::size_t> boxEntry;
  };
  // The box offers the empty entry, Simplified Chinese and English.
  for (const Case c : {Case{"2052", "2052", 1}, Case{"1033", "1033", 2}, Case{"", "1033", std::nullopt},
                       Case{"1049", "1033", std::nullopt}, Case{"1042", "1033", std::nullopt}}) {
    SCOPED_TRACE(c.stored);
    // A fresh fixture per case keeps one case's stored choice from reaching the next.
    AppFixture local;
    local.writeCatalogue(kCatalogue);
    local.app();
    App& app = local.start({"-EN"});
    TVornVar& vornVar = *app.vornVar;
    // Only the in-memory value is set; the settings file is not written.
    vornVar.ToolLang = c.stored;
    EXPECT_EQ(ApplyStoredToolLanguage(app, OfferedLanguages(app, kChineseAndEnglish)), c.boxEntry);
    EXPECT_EQ(app.language.LanguageID, c.languageId);
  }
}

}  // namespace
}  // namespace vorn
