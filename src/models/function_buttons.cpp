/*
 * Decides which main-window function buttons to show for the selected printer, and gives each
 * button's purpose text. ShownFunctionButtons reads type-list keys through ReadTypeListKey and
 * tests the printer's names against them with InList. It appends control names in grid order.
 * FunctionButtonPurpose maps those same control names to a short description.
 */
#include "models/function_buttons.h"

#include "core/text_helpers.h"
#include "models/product_data.h"
#include "models/type_list.h"

namespace vorn {

namespace {

// An override of 1 always shows the button and 2 always hides it; any other value, such as the
// default 0, leaves the choice to `otherwise`.
bool shownByOverride(int override, bool otherwise) { return override == 1 || (override != 2 && otherwise); }

}  // namespace

std::vector<std::string_view> ShownFunctionButtons(const ButtonContext& c, FilesIni& files) {
  // Tests only the base name; the print-text and front-learn checks below also test the
  // printer-list name.
  auto listed = [&](std::string_view key) { return InList(c.prtBasName, ReadTypeListKey(files, key)); };
  std::vector<std::string_view> shown;
  auto add = [&shown](bool show, std::string_view button) {
    if (show) {
      shown.push_back(button);
    }
  };
  // Keys starting with "N" list the models that lose the button, so a model absent from the list
  // keeps it.
  add(!listed("NIsbtnPrinterInformation"), "btnPrinterInformation");
  add(!InList(c.prtBasName, kModelsWithoutPrintText) && !InList(c.prtDefName, kModelsWithoutPrintText), "btnPrintText");
  add(true, "btnPrintConfigInfo");
  add(!listed("NIsbtnStartLearn"), "btnStartLearn");
  const std::string frontLearn = ReadTypeListKey(files, "IsbtnFrontLearn");
  add(shownByOverride(c.frontLearnOverride, InList(c.prtBasName, frontLearn) || InList(c.prtDefName, frontLearn)),
      "btnFrontLearn");
  add(true, "btnParameterSetting");
  add(true, "btnFactorySetting");
  add(listed("IsbtnDLF"), "Button2");
  add(listed("IsbtnModel"), "btnModelTest");
  add(listed("x1"), "Button3");
  add(listed("IsbtnDLFont"), "Button1");
  // A printer-list name in kNamesWithoutCommandTest hides the button even when the override is 1.
  add(!InList(c.prtDefName, kNamesWithoutCommandTest) &&
          shownByOverride(c.commandTestOverride,
                          listed("IsbtnCommandTest") || InList(c.prtBasName, kModelsAlwaysWithCommandTest)),
      "btnCommandTest");
  add(listed("IsbtnPrinterStatus"), "Button4");
  add(listed("HaveScanTest"), "btnScanTest");
  // Debug mode shows advanced settings for every model.
  add(c.debugMode || listed("FTN_AdvancedSettings_0"), "btnAdvancedSettings");
  add(listed("FTN_RfidSet_0"), "btnRfidSet");
  return shown;
}

std::string_view FunctionButtonPurpose(std::string_view button) {
  struct Purpose {
    std::string_view button;
    std::string_view purpose;
  };
  static constexpr Purpose kPurposes[] = {
      {"btnPrinterInformation", "information"},
      {"btnPrintText", "test print"},
      {"btnPrintConfigInfo", "self test"},
      {"btnStartLearn", "label learning"},
      {"btnFrontLearn", "front learning"},
      {"btnParameterSetting", "parameters"},
      {"btnFactorySetting", "factory reset"},
      {"Button2", "file management"},
      {"btnModelTest", "module test"},
      {"Button3", "user fonts"},
      {"Button1", "font library"},
      {"btnCommandTest", "command console"},
      {"Button4", "status"},
      {"btnScanTest", "scan test"},
      {"btnAdvancedSettings", "advanced"},
      {"btnRfidSet", "RFID"},
  };
  // Linear search; a name not in the table comes back unchanged, so listings still show something
  // for it.
  for (const auto& p : kPurposes) {
    if (p.button == button) {
      return p.purpose;
    }
  }
  return button;
}

}  // namespace vorn
