/*
 * Checks what startup decides from the command line, the debug marker file and the answers to its
 * two questions. It covers the language ID, the debug, factory and key-record modes and the
 * programmer switch, then the user folder, the settings file, the record folder and the two start
 * logs. Each test builds its own AppFixture and first sets up markers, scripted answers or
 * blocking files. It then calls start and reads the App that start returns.
 */
#include "app/startup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/diagnostic_log.h"
#include "support/app_fixture.h"

namespace vorn {
namespace {

using test::AppFixture;

// One row of the parameterised table: the first four fields are inputs, the rest are the expected
// results, and title names the generated test.
struct StartupCase {
  const char* title;
  std::vector<std::string> arguments;
  bool debugMarker;
  std::vector<bool> answers;  // debug question, then factory question
  std::string languageId;
  bool debugMode;
  bool factoryMode;
  // Expected key-record mode; every row expects 1 except the one where the factory question is
  // answered OK, which expects 0.
  int keyRecordMode;
  bool programmerSwitch;
  // Lets gtest print a failing row by its title instead of dumping the struct's bytes.
  friend void PrintTo(const StartupCase& c, std::ostream* out) { *out << c.title; }
};

class Startup : public ::testing::TestWithParam<StartupCase> {};

TEST_P(Startup, RunModesAndLanguageFromMarkersPromptsAndCommandLine) {
  const StartupCase& c = GetParam();
  AppFixture fixture;
  // A Chinese system: a switch that is ignored leaves the system language.
  fixture.systemLanguage = 2052;
  if (c.debugMarker) {
    fixture.createDebugMarker();
  }
  // Answers are queued one by one in table order, debug question first; rows without the marker
  // queue none, because no question is asked then.
  for (bool answer : c.answers) {
    fixture.boxes.answerQuestions({answer});
  }
  App& app = fixture.start(c.arguments);

  EXPECT_EQ(app.language.LanguageID, c.languageId);
  EXPECT_EQ(app.modes.DebugMode, c.debugMode);
  EXPECT_EQ(app.modes.FactoryMode, c.factoryMode);
  EXPECT_EQ(app.modes.KeyRecordMode, c.keyRecordMode);
  EXPECT_EQ(app.modes.ProgrammerSwitch, c.programmerSwitch);
  // Asserted rather than expected so the two checks below never dereference a null vornVar; they
  // require that vornVar carries the same factory and key-record modes as app.modes.
  ASSERT_TRUE(app.vornVar);
  EXPECT_EQ(app.vornVar->FactoryMode, c.factoryMode);
  EXPECT_EQ(app.vornVar->KeyRecordMode, c.keyRecordMode);
}

// Traced rows: "-x -KR" keeps the system language 2052, so a switch counts only as the first
// argument; "-SwitchProgrammer" counts after other arguments, but "-Switchprogrammer" and "-en" do
// not match; a debug OK gives 1028 even with "-EN"; both questions refused with "-TW" still give
// 1028; a factory OK with "-RU" gives 1049 and key-record mode 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, Startup,
    ::testing::Values(
        StartupCase{"EnglishWithoutMarkers", {"-EN"}, false, {}, "1033", false, false, 1, false},
        StartupCase{"DebugOkForcesTraditionalChinese", {"-EN"}, true, {true, false}, "1028", true, false, 1, false},
        StartupCase{
            "SwitchProgrammerInOtherCaseIgnored", {"-Switchprogrammer"}, false, {}, "2052", false, false, 1, false},
        StartupCase{
            "SwitchProgrammerAnywhere", {"-CN", "x", "-SwitchProgrammer"}, false, {}, "2052", false, false, 1, true},
        StartupCase{"BothPromptsCancelled", {"-TW"}, true, {false, false}, "1028", false, false, 1, false},
        StartupCase{"FactoryOkClearsKeyRecordMode", {"-RU"}, true, {false, true}, "1049", false, true, 0, false},
        StartupCase{"KoreanAsSecondArgumentIgnored", {"-x", "-KR"}, false, {}, "2052", false, false, 1, false},
        StartupCase{"KoreanAsFirstArgument", {"-KR"}, false, {}, "1042", false, false, 1, false},
        StartupCase{"SwitchIsCaseSensitive", {"-en"}, false, {}, "2052", false, false, 1, false}),
    [](const ::testing::TestParamInfo<StartupCase>& test) { return test.param.title; });

// Without the marker no box is shown at all; with it exactly two questions appear, debug first,
// and the first has an empty caption.
TEST(StartupPrompts, AskedOnlyWithTheDebugMarkerWithEmptyCaptions) {
  AppFixture withoutMarker;
  withoutMarker.start();
  EXPECT_TRUE(withoutMarker.boxes.shown().empty());

  AppFixture withMarker;
  withMarker.createDebugMarker();
  withMarker.start();
  const auto& shown = withMarker.boxes.shown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "Ener DMode?");
  EXPECT_EQ(shown[1].text, "Ener Factory Mode?");
  EXPECT_EQ(shown[0].caption, "");
}

// With both the debug and the exe marker, debug mode is on although both questions are refused,
// and the language becomes 1028 as after a debug OK.
TEST(StartupPrompts, DebugModeFromBothMarkersWithoutPromptAnswer) {
  AppFixture fixture;
  fixture.createDebugMarker();
  fixture.createExeMarker();
  fixture.boxes.answerQuestions({false, false});
  App& app = fixture.start({"-EN"});
  EXPECT_TRUE(app.modes.DebugMode);
  EXPECT_EQ(app.language.LanguageID, "1028");
}

// The user folder sits at "local/VornUtility/" below the fixture folder; the first start creates
// the settings file there with the ToolLang key present but empty, and the record folder below
// "exe/".
TEST(StartupFolders, FirstStartCreatesTheUserFolderAndSettingsFile) {
  AppFixture fixture;
  App& app = fixture.start();

  const std::string userDir = fixture.dir.dir() + "local/VornUtility/";
  EXPECT_EQ(app.vornVar->UserDataDir, userDir);
  EXPECT_EQ(app.vornVar->SysPmIniPath, userDir + "PrtConfig_SysPm.ini");
  EXPECT_TRUE(std::filesystem::is_regular_file(userDir + "PrtConfig_SysPm.ini"));
  EXPECT_TRUE(app.ini.IniKeyExists(app.vornVar->SysPmIniPath, "SysPm", "ToolLang"));
  EXPECT_EQ(app.vornVar->ToolLang, "");
  EXPECT_TRUE(std::filesystem::is_directory(app.PgmOrCdrDir));
  EXPECT_EQ(app.PgmOrCdrDir, fixture.dir.dir() + "exe/PgmOrCdr/");
}

// A second App over the same paths, boxes and clock reads the settings file the first one wrote;
// it runs RunStartup and then OnMainWindowFirstShown before ToolLang is checked.
TEST(StartupFolders, StoredLanguageIsReadBackOnTheNextStart) {
  AppFixture fixture;
  fixture.start();
  ASSERT_TRUE(fixture.app().vornVar->WriteSysPmValue("SysPm", "ToolLang", "2052"));

  App second(fixture.paths(), fixture.boxes, fixture.clock);
  RunStartup(second, {"vorn-utility"});
  OnMainWindowFirstShown(second);
  EXPECT_EQ(second.vornVar->ToolLang, "2052");
}

// With a file at the base folder's path, startup still finishes, shows no box, leaves ToolLang
// empty and leaves that file's contents as they were.
TEST(StartupFolders, UnwritableUserFolderIsNotReported) {
  AppFixture fixture;
  // A file where the per-user base folder should be: nothing can be created below it.
  std::filesystem::remove_all(fixture.dir / "local");
  test::WriteFile(fixture.dir / "local", "not a folder");
  App& app = fixture.start();
  EXPECT_EQ(app.vornVar->ToolLang, "");
  EXPECT_TRUE(fixture.boxes.shown().empty());
  EXPECT_EQ(test::ReadFile(fixture.dir / "local"), "not a folder");
}

// Both markers switch debug mode on, and the Label log gets at least four start lines.
TEST(StartupLog, DebugRunWritesTheStartLinesToTheDaysFile) {
  AppFixture fixture;
  fixture.createDebugMarker();
  fixture.createExeMarker();
  App& app = fixture.start();
  ASSERT_TRUE(app.modes.DebugMode);

  const auto lines = fixture.logLines(kLabelLogBase);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0].substr(23), ":");
  EXPECT_EQ(lines[1].substr(23, 14), ":运行时间:");
  EXPECT_EQ(lines[2].substr(23), ":ToolType:Label");
  EXPECT_EQ(lines[3].substr(23), ":OemCo:");
}

// A refused debug question keeps the debug log off and the Label log empty, while the Mobile log
// still gets its two start lines.
TEST(StartupLog, PromptRefusedKeepsTheDebugLogEmptyButNotTheSecondLog) {
  AppFixture fixture;
  fixture.createDebugMarker();
  fixture.boxes.answerQuestions({false, false});
  App& app = fixture.start();

  EXPECT_FALSE(app.log.IsDebugMode());
  EXPECT_TRUE(fixture.logLines(kLabelLogBase).empty());
  const auto second = fixture.logLines(kMobileLogBase);
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[0].substr(23), ":");
  EXPECT_EQ(second[1].substr(23, 14), ":运行时间:");
}

// A folder at the debug marker's path does not count as the marker: no question is shown and debug
// mode stays off.
TEST(StartupMarkers, AMarkerPathThatIsAFolderIsNotAMarker) {
  AppFixture fixture;
  std::filesystem::create_directories(fixture.app().markers.DebugMarkerFile);
  App& app = fixture.start();
  EXPECT_TRUE(fixture.boxes.shown().empty());
  EXPECT_FALSE(app.modes.DebugMode);
}

}  // namespace
}  // namespace vorn
