/*
 * Checks which advanced-settings buttons appear for a debug flag and a model name, and what a
 * click on the factory-parameter button does against a scripted channel. The first test passes
 * each case to AdvancedSettingsButtons. The second runs FactoryParaSetOpensEthernet and then
 * inspects the script's open count, its writes and the error boxes. It also checks whether the
 * Ethernet dialog opens and whether the TSPL back-end can still write afterwards.
 */
#include "params/advanced_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/channel_fixture.h"

namespace vorn {
namespace {

TEST(AdvancedSettings, ButtonsFollowDebugModeAndTheModel) {
  struct Case {
    bool debugMode;
    const char* model;
    std::vector<std::string_view> shown;
  };
  // The last case shows the model match is case-sensitive: "hornbeam" in lower case gets no
  // button, while "Hornbeam" gets the Ethernet one.
  const Case cases[] = {
      {false, "Hornbeam", {kBtnEthernetSetting}},
      {true, "Hornbeam", {kBtnFactoryParaSet, kBtnEthernetSetting}},
      {true, "Hawthorn", {kBtnFactoryParaSet}},
      {false, "Hawthorn", {}},
      {false, "hornbeam", {}},
  };
  for (const Case& c : cases) {
    RunModes modes;
    modes.DebugMode = c.debugMode;
    EXPECT_EQ(AdvancedSettingsButtons(modes, c.model), c.shown) << c.model << " debug " << c.debugMode;
  }
}

// The click of either button against a scripted port: what it opened, wrote
// and showed, and whether the Ethernet dialog opens.
struct ClickCase {
  const char* model;
  bool debugMode;
  int openResult;
  bool opensEthernet;
  std::vector<std::string> errorBoxes;
};

TEST(AdvancedSettings, TheClickOpensTheTsplPortAndOnlyTheEthernetModelGoesOn) {
  // A port still held counts as opened, like kPrtOk. A failed open always shows
  // "_Err_OpenPort:-2", yet with debug mode on the Hornbeam model still goes on to the Ethernet
  // dialog.
  const ClickCase cases[] = {
      {"Hornbeam", false, kPrtOk, true, {}},
      {"Hornbeam", false, kPrtPortStillHeld, true, {}},
      {"Hawthorn", true, kPrtOk, false, {}},
      {"Hornbeam", false, kPrtPortNotFound, false, {"_Err_OpenPort:-2"}},
      {"Hornbeam", true, kPrtPortNotFound, true, {"_Err_OpenPort:-2"}},
      {"Hawthorn", true, kPrtPortNotFound, false, {"_Err_OpenPort:-2"}},
  };
  for (const ClickCase& c : cases) {
    test::ScriptedChannel printer;
    printer.script.openResult = c.openResult;
    printer.parts.selected.PrtBasName = c.model;
    // The command language does not matter: the TSPL back-end opens.
    printer.parts.selected.CurProtocolType = kProtocolEsc;
    printer.parts.selected.CurPortString = "NET,127.0.0.1:9100";
    printer.parts.modes.DebugMode = c.debugMode;
    const bool opens =
        FactoryParaSetOpensEthernet(printer.parts.printers, printer.parts.selected, printer.parts.messages,
                                    printer.parts.modes, [](std::string_view key) { return std::string(key); });
    const std::string what = std::string(c.model) + " result " + std::to_string(c.openResult);
    EXPECT_EQ(opens, c.opensEthernet) << what;
    EXPECT_GE(printer.script.opens, 1) << what;
    EXPECT_TRUE(printer.script.writes.empty()) << what << ": nothing is sent";
    EXPECT_EQ(printer.parts.errorBoxes(), c.errorBoxes) << what;
    // Only after a successful open must the port stay open, which the TSPL write checks by
    // returning kPrtOk.
    if (c.openResult == kPrtOk) {
      EXPECT_EQ(printer.parts.printers.TsplWriteData(test::B("x")), kPrtOk)
          << what << ": the port is left open on the TSPL back-end";
    }
  }
}

}  // namespace
}  // namespace vorn
