/*
 * Checks which firmware-update path, OTA mode switch and restart note each shipped model gets, and
 * how the external update tool is found and reported when missing. The fixture starts the app on
 * shipped data against a simulated printer; select runs the printer selection for one model on
 * that same app and returns it, so later selections replace earlier ones.
 */
#include "app/firmware_update.h"

#include <gtest/gtest.h>

#include "app/printer_channel.h"
#include "app/printer_selection.h"
#include "sim/model_profile.h"
#include "sim/printer_engine.h"
#include "support/app_fixture.h"
#include "support/sim_transport.h"

namespace vorn {
namespace {

// The firmware button's facts and the external tool for a selected printer of
// the shipped line-up, against a virtual printer.
class FirmwareUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture.transports = &transports;
    fixture.copyShippedData();
    fixture.start({"-EN"});
  }
  App& select(const std::string& model) {
    App& app = fixture.app();
    PrinterSelection selection(app, {});
    selection.RunSelection({model, "NET", "NET,127.0.0.1:9100", "0"});
    return app;
  }

  sim::PrinterEngine engine{sim::DefaultProfile()};
  test::SimTransportFactory transports{engine};
  test::AppFixture fixture;
};

TEST_F(FirmwareUpdateTest, EachModelOfTheLineUpTakesItsWay) {
  struct Case {
    const char* model;
    FirmwareDecision decision;
    OtaModeSwitch modeSwitch;
    bool restartNote;
  };
  // Only Hornbeam carries the restart note and only Rowan switches to OTA with a command; the two
  // external-tool models differ only in their DFU mode command.
  const Case cases[] = {
      {"Hornbeam", {FirmwarePath::kSectionedPackage}, OtaModeSwitch::kModeBytes, true},
      {"Alder", {FirmwarePath::kPacketUpdater}, OtaModeSwitch::kModeBytes, false},
      {"Rowan", {FirmwarePath::kChooseKind}, OtaModeSwitch::kEnterOtaCommand, false},
      {"Laurel", {FirmwarePath::kExternalTool, DfuModeCommand::kBytes}, OtaModeSwitch::kModeBytes, false},
      {"Walnut", {FirmwarePath::kExternalTool, DfuModeCommand::kNone}, OtaModeSwitch::kModeBytes, false},
      {"Fir", {FirmwarePath::kCheckUsbIdentity}, OtaModeSwitch::kModeBytes, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    App& app = select(c.model);
    // The decision is computed from the facts read off the selected printer, so each case depends
    // on the selection made just before.
    EXPECT_EQ(DecideFirmwareButton(FirmwareFactsOf(app)), c.decision);
    EXPECT_EQ(OtaModeSwitchOf(app), c.modeSwitch);
    EXPECT_EQ(RestartNoteOf(app), c.restartNote);
  }
}

TEST_F(FirmwareUpdateTest, MissingToolIsNamedAndThePrinterStaysAsItWas) {
  // With no tool setting the path is the fixed folder under the executable's directory.
  App& app = select("Pine");
  const std::string expected = app.paths.exeDir + "FWUpdate/dfu-update-tool";
  EXPECT_EQ(UpdateToolPathOf(app), expected);
  auto channel = MakeKeyChannel(app);
  // A missing tool stops before any mode command: one box names the expected path and the engine
  // stays out of any update mode.
  EXPECT_EQ(RunExternalUpdate(app, *channel, DfuModeCommand::kText), ExternalUpdateResult::kToolMissing);
  ASSERT_EQ(fixture.boxes.shown().size(), 1u);
  EXPECT_NE(fixture.boxes.shown()[0].text.find(expected), std::string::npos);
  EXPECT_EQ(engine.updateMode(), sim::UpdateMode::kNone);

  // A stored setting replaces the default path and is used exactly as written.
  ASSERT_TRUE(app.vornVar->WriteSysPmValue(kSysPmSection, kUpdateToolSetting, "/opt/tools/dfu"));
  EXPECT_EQ(UpdateToolPathOf(app), "/opt/tools/dfu");
}

}  // namespace
}  // namespace vorn
