/*
 * Tests the steps around the command and scan test dialogs: which SDK model the printer object is
 * rebuilt with after a command test, rebuilding that TSPL object, and opening the port before a
 * scan test over a scripted transport.
 */
#include "app/test_dialogs.h"

#include <gtest/gtest.h>

#include "device/result_codes.h"
#include "protocol/channel_fixture.h"
#include "support/app_fixture.h"

namespace vorn {
namespace {

// Sorrel and Pine become Dogwood and TamarackBT becomes Laurel; every other listed name, Sorrel2
// included, is kept as it is.
TEST(CommandTestAfter, PrinterObjectModelFollowsTheLibraryName) {
  struct Case {
    const char* sdkModel;
    const char* made;
  };
  for (const Case c :
       {Case{"Sorrel", "Dogwood"}, Case{"Pine", "Dogwood"}, Case{"Dogwood", "Dogwood"}, Case{"TamarackBT", "Laurel"},
        Case{"Chestnut", "Chestnut"}, Case{"Laurel", "Laurel"}, Case{"Sorrel2", "Sorrel2"}}) {
    EXPECT_EQ(SdkModelAfterCommandTest(c.sdkModel), c.made) << c.sdkModel;
  }
}

// After the command test the TSPL back-end has a printer object again, so the
// main window's next action opens the port with it.
TEST(CommandTestAfter, TheTsplPrinterObjectIsMadeAgain) {
  test::ScriptedFactory transports;
  test::AppFixture fixture;
  fixture.transports = &transports;
  fixture.copyShippedData();
  App& app = fixture.start({"-EN"});
  // The object is destroyed on purpose, so the port can open below only if
  // RecreatePrinterAfterCommandTest built it again from "Sorrel", without showing any box.
  app.printer.SdkModelName = "Sorrel";
  app.printerLib.TsplDestroyPrinter();
  RecreatePrinterAfterCommandTest(app);
  EXPECT_TRUE(fixture.boxes.shown().empty());
  EXPECT_EQ(app.printerLib.TsplOpenPort("USB"), kPrtOk);
  app.printerLib.TsplClosePort();
}

// The first open succeeds without a box; after the script is set to busy the open fails, and the
// single box shows the "_Err_OpenPort" text, a colon and the numeric code.
TEST(ScanTestBefore, APortThatDoesNotOpenStopsTheScanTestWithItsCode) {
  test::ScriptedFactory transports;
  test::AppFixture fixture;
  fixture.transports = &transports;
  fixture.copyShippedData();
  App& app = fixture.start({"-EN"});
  ASSERT_EQ(app.printerLib.TsplCreatePrinter("Chestnut"), kPrtOk);
  EXPECT_TRUE(OpenPortForScanTest(app));
  EXPECT_TRUE(fixture.boxes.shown().empty());
  app.printerLib.TsplClosePort();

  // Changing the script affects every later open through these transports, so the port closed
  // above is opened again against the new result.
  transports.script->openResult = kPrtPortBusy;
  EXPECT_FALSE(OpenPortForScanTest(app));
  ASSERT_EQ(fixture.boxes.shown().size(), 1u);
  EXPECT_EQ(fixture.boxes.shown()[0].text, app.texts.text("_Err_OpenPort") + ":" + std::to_string(kPrtPortBusy));
}

}  // namespace
}  // namespace vorn
