/*
 * Tests for printer selection and parameter-dialog choice. RunSelection takes a row (model name,
 * port kind, port string, a fourth field), sets the app's printer names and port, and returns the
 * buttons to show. ResolveModelName and PrepareAction ask the injected USB identity check.
 * DispatchParameterDialog and ParameterDialogOfSelection pick a parameter dialog from ini rules,
 * USB identity and firmware version. Each test starts an AppFixture from the shipped data with the
 * English flag.
 */
#include "app/printer_selection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "app/parameter_dispatch.h"
#include "core/bytes.h"
#include "device/pty_pair.h"
#include "device/result_codes.h"
#include "sim/model_profile.h"
#include "sim/printer_engine.h"
#include "support/app_fixture.h"
#include "support/sim_transport.h"

namespace vorn {
namespace {

using test::AppFixture;

// True when the button name is anywhere among the view's function buttons; order and repeats do
// not matter.
bool Shows(const SelectionView& view, std::string_view button) {
  return std::find(view.functionButtons.begin(), view.functionButtons.end(), button) != view.functionButtons.end();
}

class Selection : public ::testing::Test {
 protected:
  // The shipped data is copied before start, since start loads it. With debugMarkers, both marker
  // files are created and answers true then false are queued for message-box questions before the
  // app starts.
  App& start(bool debugMarkers = false) {
    fixture.copyShippedData();
    if (debugMarkers) {
      fixture.createDebugMarker();
      fixture.createExeMarker();
      fixture.boxes.answerQuestions({true, false});
    }
    return fixture.start({"-EN"});
  }
  AppFixture fixture;
  // Every name the USB check is asked about, in call order, so a test can see how often and for
  // which model it ran.
  std::vector<std::string> checkedNames;
  // Read at each call of the check, so changing it between calls changes only later results.
  UsbIdentityOutcome usbAnswer;
  // Captures this, so the fixture must outlive any PrinterSelection given the check; each
  // selection here is local to its test.
  UsbIdentityCheck usbCheck = [this](const TFtnABase&, const std::string& name) {
    checkedNames.push_back(name);
    return usbAnswer;
  };
};

// A NET row for Hawthorn sets both model names to the row name, and no message box is shown.
TEST_F(Selection, NamesPortAndButtonsOfASelection) {
  App& app = start();
  PrinterSelection selection(app, usbCheck);
  const SelectionView view = selection.RunSelection({"Hawthorn", "NET", "NET,127.0.0.1:9100", "0"});
  EXPECT_EQ(app.printer.PrtDefName, "Hawthorn");
  EXPECT_EQ(app.printer.PrtBasName, "Hawthorn");
  EXPECT_EQ(app.printer.CurPortString, "NET,127.0.0.1:9100");
  EXPECT_EQ(app.printer.CurPortType, kPortNet);
  EXPECT_FALSE(app.printer.SdkModelName.empty());
  EXPECT_EQ(view.createPrinterResult, 0);
  EXPECT_TRUE(view.showDfu);
  EXPECT_FALSE(view.showMore);
  EXPECT_TRUE(Shows(view, "btnParameterSetting"));
  EXPECT_TRUE(Shows(view, "btnPrintConfigInfo"));
  EXPECT_TRUE(fixture.boxes.shown().empty());
}

// The same selection object is reused: the serial row hides the firmware update button and the USB
// row then shows it.
TEST_F(Selection, SerialPrinterHasNoFirmwareUpdateButton) {
  App& app = start();
  PrinterSelection selection(app, usbCheck);
  EXPECT_FALSE(selection.RunSelection({"Hawthorn", "COM", "COM3,BAUDRATE_9600", "0"}).showDfu);
  EXPECT_TRUE(selection.RunSelection({"Hawthorn", "USB", "USB", "0"}).showDfu);
}

TEST_F(Selection, DebugModeShowsAdvancedSettingsAndTheMoreButton) {
  App& app = start(true);
  ASSERT_TRUE(app.modes.DebugMode);
  PrinterSelection selection(app, usbCheck);
  const SelectionView view = selection.RunSelection({"Hawthorn", "USB", "USB", "0"});
  EXPECT_TRUE(Shows(view, "btnAdvancedSettings"));
  EXPECT_TRUE(view.showMore);

  // A second app without the debug markers shows that the advanced settings button depends on
  // debug mode.
  AppFixture plain;
  plain.copyShippedData();
  PrinterSelection plainSelection(plain.start({"-EN"}), usbCheck);
  EXPECT_FALSE(Shows(plainSelection.RunSelection({"Hawthorn", "USB", "USB", "0"}), "btnAdvancedSettings"));
}

// The answer gives the variant as base name and its identity with a "VPID:" prefix, and the check
// runs once with the row's model name. An empty answer then leaves the identity field empty.
TEST_F(Selection, UsbCheckNamesTheVariantAndTheIdentityField) {
  App& app = start();
  PrinterSelection selection(app, usbCheck);
  usbAnswer = {true, "Magnolia-G2", "VID_2E7C&PID_0102", false, ""};
  const ModelResolution names = selection.ResolveModelName({"Magnolia", "USB", "USB", "0"});
  EXPECT_EQ(names.prtDefName, "Magnolia");
  EXPECT_EQ(names.prtBasName, "Magnolia-G2");
  EXPECT_EQ(names.usbIdentityField, "VPID:VID_2E7C&PID_0102");
  EXPECT_EQ(checkedNames, std::vector<std::string>{"Magnolia"});

  usbAnswer = {};
  EXPECT_EQ(selection.ResolveModelName({"Magnolia", "USB", "USB", "0"}).usbIdentityField, "");
}

// The check reports another variant, yet Fir-P stays its own base model.
TEST_F(Selection, ANameKeepingItsRowNameIsItsOwnBaseModel) {
  App& app = start();
  PrinterSelection selection(app, usbCheck);
  usbAnswer = {true, "Something Else", "VID_2E7C&PID_0001", false, ""};
  EXPECT_EQ(selection.ResolveModelName({"Fir-P", "USB", "USB", "0"}).prtBasName, "Fir-P");
}

// With a failing answer, Magnolia stops with the answer's message. Hawthorn, given the same
// answer, proceeds with an empty message.
TEST_F(Selection, PrepareActionStopsOnAUsbMismatchOfModelsThatReadTheirBasicInformation) {
  App& app = start();
  PrinterSelection selection(app, usbCheck);
  usbAnswer = {false, "", "", true, "No matching printer is attached."};
  EXPECT_EQ(selection.PrepareAction({"Magnolia", "USB", "USB", "0"}),
            (std::pair<bool, std::string>{false, "No matching printer is attached."}));
  EXPECT_EQ(selection.PrepareAction({"Hawthorn", "USB", "USB", "0"}), (std::pair<bool, std::string>{true, ""}));
}

// Every selection creates the printer object again, which closes the port the
// last action left open; the next action must open the serial port afresh.
TEST_F(Selection, SerialPrinterOpensAgainAfterReselection) {
  App& app = start();
  test::PtyPair line;
  // A COM number is needed to build the port string, so a failed registration ends the test here.
  const std::optional<int> number = app.comPorts.addDevice(line.slavePath());
  ASSERT_TRUE(number.has_value());
  const std::string port = "COM" + std::to_string(*number) + ",BAUDRATE_9600";
  const SelectedRow row{"Hawthorn", "COM", port, "0"};
  PrinterSelection selection(app, usbCheck);

  ASSERT_EQ(selection.RunSelection(row).createPrinterResult, 0);
  ASSERT_EQ(app.printerLib.TsplOpenPort(app.printer.CurPortString), kPrtOk) << app.printerLib.lastErrorText();
  // The second selection must not stop the port from opening again.
  ASSERT_EQ(selection.RunSelection(row).createPrinterResult, 0);
  ASSERT_EQ(app.printerLib.TsplOpenPort(app.printer.CurPortString), kPrtOk) << app.printerLib.lastErrorText();

  EXPECT_EQ(app.printerLib.TsplWriteData(TextBytes("SELFTEST\r\n")), kPrtOk) << app.printerLib.lastErrorText();
  // The bytes written must arrive on the other end of the pseudo-terminal pair.
  EXPECT_EQ(line.receive(10), "SELFTEST\r\n");
  // Closes the port so the serial line is not left held.
  app.printerLib.TsplClosePort();
}

// The firmware flag is what the version predicate returns for any model; dialog and debugText are
// the expected results.
struct DispatchCase {
  const char* title;
  std::string model;
  std::string usbIdentity;
  bool firmwareAtLeastMinimum;
  std::string dialog;
  std::string debugText;
};

TEST(ParameterDispatch, RulesFinishedWithThePrinterAtHand) {
  AppFixture fixture;
  // Written before start so app.files loads it. Spruce and Rowan both list "Both": the case with a
  // VID_2E7C identity expects Rowan and the other expects Spruce.
  test::WriteFile(fixture.dir / "exe" / "files" / "PrinterTypeList_Label.ini",
                  "[ParameterSet]\nSpruce_ParameterSetting=,Both,\nRowan_ParameterSetting=,Both,\n"
                  "Yew_ParameterSetting=,YewModel,\nPoplar_ParameterSetting=,P1,\nOlive_ParameterSetting=,O1,\n");
  App& app = fixture.start({"-EN"});
  for (const DispatchCase& c : {
           DispatchCase{"SpruceWithoutPrefix", "Both", "VID_1234&PID_0001", false, "T_frmParaSet_Spruce", "L:"},
           DispatchCase{"SpruceWithMakerPrefix", "Both", "VID_2E7C&PID_9001", false, "T_frmParaSet_Rowan", "L:"},
           DispatchCase{"UnlistedOpensPoplar", "Nobody", "", false, "T_frmParaSet_Poplar", "Other Prt...(...)"},
           DispatchCase{"OldFirmwareOpensMoss", "YewModel", "", false, "T_frmParaSet_Yew_Moss", "L:,YewModel,"},
           DispatchCase{"NewFirmwareKeepsYew", "YewModel", "", true, "T_frmParaSet_Yew", "L:,YewModel,"},
           DispatchCase{"OliveJoinsBothLists", "O1", "", false, "T_frmParaSet_Poplar", "L:,P1,   ,,O1,"},
       }) {
    SCOPED_TRACE(c.title);
    // The debug text fills "{0}" with the matched list, so the list ",YewModel," gives
    // "L:,YewModel,".
    const ParameterDispatch dispatch = DispatchParameterDialog(
        c.model, app.files, c.usbIdentity, [&c](std::string_view) { return c.firmwareAtLeastMinimum; }, "L:{0}");
    EXPECT_EQ(dispatch.dialog, c.dialog);
    // Only the start of the text is checked for "Both".
    if (c.model == "Both") {
      EXPECT_EQ(dispatch.debugText.rfind("L:,Both,", 0), 0u);
    } else {
      EXPECT_EQ(dispatch.debugText, c.debugText);
    }
  }
}

struct MossCase {
  const char* title;
  const char* model;
  Bytes version;  // the printer's answer to the version command
  const char* dialog;
};

// Rules 12 and 18 (minimum 1.0.0) and 16 (minimum 1.03.0) open the plain
// dialog for firmware at or above the minimum and the Moss dialog, made for
// the older firmware, below it or when the printer's version cannot be read.
TEST(ParameterDispatch, MossDialogsServeFirmwareBelowTheMinimumOrUnknown) {
  // Three version bytes compare as major, minor, patch; for Hornbeam, 1.2.255 falls below 1.3.0.
  // Two, five or no bytes count as unreadable, while Pine's four bytes 1,0,0,0 count as equal to
  // the minimum.
  const MossCase cases[] = {
      {"Yew below", "Yew", {0, 9, 9}, "T_frmParaSet_Yew_Moss"},
      {"Yew equal", "Yew", {1, 0, 0}, "T_frmParaSet_Yew"},
      {"Yew above", "Yew", {1, 0, 1}, "T_frmParaSet_Yew"},
      {"Yew unreadable", "Yew", {1, 0}, "T_frmParaSet_Yew_Moss"},
      {"Holly below", "Hornbeam", {1, 2, 255}, "T_frmParaSet_Ash_Moss"},
      {"Holly equal", "Hornbeam", {1, 3, 0}, "T_frmParaSet_Ash"},
      {"Holly above", "Hornbeam", {1, 4, 0}, "T_frmParaSet_Ash"},
      {"Holly unreadable", "Hornbeam", {1, 3, 0, 0, 0}, "T_frmParaSet_Ash_Moss"},
      {"Pine below", "Pine", {0, 255, 255}, "T_frmParaSet_Pine_Moss"},
      {"Pine equal", "Pine", {1, 0, 0, 0}, "T_frmParaSet_Pine"},
      {"Pine above", "Pine", {2, 0, 0}, "T_frmParaSet_Pine"},
      {"Pine unreadable", "Pine", {}, "T_frmParaSet_Pine_Moss"},
  };
  for (const MossCase& c : cases) {
    SCOPED_TRACE(c.title);
    // The shipped profile is copied so that only this case's version changes, and the model must
    // have a profile.
    sim::ModelProfile profile = *sim::FindProfile(c.model);
    profile.version = c.version;
    sim::PrinterEngine engine(profile);
    test::SimTransportFactory transports(engine);
    AppFixture fixture;
    // Set before start, so the app reaches the simulated printer instead of a real port.
    fixture.transports = &transports;
    fixture.copyShippedData();
    App& app = fixture.start({"-EN"});
    // No USB check is given, as the row uses a NET port.
    PrinterSelection selection(app, {});
    selection.RunSelection({c.model, "NET", "NET,127.0.0.1:9100", "0"});
    EXPECT_EQ(ParameterDialogOfSelection(app), c.dialog);
    // No message box is expected, not even when the version cannot be read.
    EXPECT_TRUE(fixture.boxes.shown().empty());
  }
}

}  // namespace
}  // namespace vorn
