/*
 * Checks two start-up steps of the main window: the printer-library check and protocol setup with
 * shipped data, and the debug-mode model list and test text shown when the debug and executable
 * markers exist.
 */
#include "app/main_window_start.h"

#include <gtest/gtest.h>

#include "support/app_fixture.h"

namespace vorn {
namespace {

using test::AppFixture;

TEST(MainWindowStart, LibraryCheckWithoutPluginMappingShowsNothing) {
  AppFixture fixture;
  fixture.copyShippedData();
  App& app = fixture.start({"-EN"});
  // Without a plugin mapping the check shows no box, and the protocol setup returns its tag and
  // makes TSPL the current protocol.
  CheckPrinterLibraryAtStart(app);
  EXPECT_TRUE(fixture.boxes.shown().empty());
  EXPECT_EQ(InitProtocolType(app), "TSPL,InitProtocolType");
  EXPECT_EQ(app.printer.CurProtocolType, kProtocolTspl);
}

TEST(MainWindowStart, DebugModeShowsTheModelListAndTheTestText) {
  AppFixture fixture;
  fixture.copyShippedData();
  // The list uses CRLF line ends and holds a blank line, which is skipped when the names are
  // built.
  test::WriteFile(fixture.dir / "exe" / "files" / "CompanyPrinterList_Label.txt", "Hawthorn\r\n\r\nLaurel\r\n");
  fixture.createDebugMarker();
  fixture.createExeMarker();
  // Scripted answers for the yes/no questions asked during start-up, given in the order they are
  // asked.
  fixture.boxes.answerQuestions({true, false});
  App& app = fixture.start({"-EN"});
  ASSERT_TRUE(app.modes.DebugMode);
  const std::size_t before = fixture.boxes.shown().size();
  const std::vector<std::string> names = RebuildModelNames(app);
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ(names[0], "Hawthorn");
  EXPECT_EQ(names[1], "Laurel");
  // Two boxes are added: the model list joined with commas after a fixed prefix, then the fixed
  // test text.
  ShowStartTestText(app);
  const auto& shown = fixture.boxes.shown();
  ASSERT_EQ(shown.size(), before + 2);
  EXPECT_EQ(shown[before].text.rfind("Test_PrtList____x:Hawthorn,Laurel", 0), 0u);
  EXPECT_EQ(shown[before + 1].text, "Test:\r\nIntKey:Juniper\r\nJuniper支持两种指令集:ZPL 和 CPCL.");
}

}  // namespace
}  // namespace vorn
