// The shipped product data taken together: the data files, the compiled-in
// lists, the editions and the virtual printer's profiles describe one line-up.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/text_helpers.h"
#include "models/ftn_tables.h"
#include "models/function_buttons.h"
#include "models/oem_class.h"
#include "models/oem_editions.h"
#include "models/parameter_dialog.h"
#include "models/product_data.h"
#include "models/protocol_lists.h"
#include "models/type_list.h"
#include "sim/model_profile.h"
#include "support/temp_dir.h"

namespace vorn {
namespace {

// VORN_SOURCE_DIR comes from the build; the trailing slash lets file names be appended directly.
const std::string kShippedFiles = std::string(VORN_SOURCE_DIR) + "/data/files/";

// Members are built in declaration order, so ini exists before files takes it, and files exists
// before the constructor adds its hook.
struct ShippedData {
  ShippedData() { files.addHook(std::make_unique<TypeListHook>()); }

  // Every model any edition offers, with every marker file and the programmer switch.
  std::set<std::string> shippedModels() {
    std::set<std::string> models;
    TVornVar vornVar(ini, scratch.dir() + "exe/", scratch.dir() + "local/", false, 1);
    const EditionContext context{vornVar, [](std::string_view) { return std::string(); }, true, true, true};
    // The default edition is listed by hand; the set below merges models that several editions
    // offer.
    std::vector<std::pair<std::string_view, std::string_view>> editions = {{"Label", ""}};
    for (const auto& row : EditionTable()) {
      editions.emplace_back(row.toolType, row.oemCo);
    }
    for (const auto& [toolType, oemCo] : editions) {
      for (auto& model :
           CreateEdition(toolType, oemCo, context)->OfferedModels(kShippedFiles + kCompanyPrinterListFileName)) {
        models.insert(std::move(model));
      }
    }
    return models;
  }

  test::TempDir scratch;
  IniFiles ini;
  FilesIni files{ini, kShippedFiles};
};

// Accepts only letters, digits, space, hyphen and parentheses: "Fir-G1" passes, "Fir_G1" or an
// empty name fails.
bool isModelName(std::string_view name) {
  if (name.empty()) {
    return false;
  }
  for (char c : name) {
    const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' ||
                         c == '-' || c == '(' || c == ')';
    if (!allowed) {
      return false;
    }
  }
  return true;
}

// ParamBlock breaks out of the switch to the final return, which also catches any value outside
// the listed ones.
sim::ExchangeFamily simFamily(SettingsExchange exchange) {
  switch (exchange) {
    case SettingsExchange::NamedValues:
      return sim::ExchangeFamily::NamedValues;
    case SettingsExchange::NumericKeys:
      return sim::ExchangeFamily::NumericKeys;
    case SettingsExchange::ParamBlock:
      break;
  }
  return sim::ExchangeFamily::ParamBlock;
}

TEST(LineUp, EveryShippedModelHasAVirtualPrinterOfItsLanguageAndExchange) {
  ShippedData data;
  const ProtocolLists lists = ProtocolLists::Load(data.files, {});
  const auto models = data.shippedModels();
  // A floor on the count, so a failed data read that yields few or no models fails here instead of
  // passing the loop vacuously.
  ASSERT_GT(models.size(), 40u);
  for (const auto& model : models) {
    EXPECT_TRUE(isModelName(model)) << "'" << model << "'";
    const sim::ModelProfile* profile = sim::FindProfile(model);
    ASSERT_NE(profile, nullptr) << model;
    EXPECT_EQ(profile->protocolCode, ProtocolOfModel(model, lists)) << model;
    EXPECT_EQ(profile->family, simFamily(ChooseParameterDialog(model, data.files).exchange)) << model;
    const bool listed =
        InList(model, lists.tspl) || InList(model, lists.cpcl) || InList(model, lists.esc) || InList(model, lists.zpl);
    EXPECT_TRUE(listed) << model << " has its language in the protocol list";
  }
}

TEST(LineUp, EveryParameterDialogIsReachedAndNoShippedModelFallsThrough) {
  ShippedData data;
  std::set<int> rules;
  for (const auto& model : data.shippedModels()) {
    const ParameterDialogChoice choice = ChooseParameterDialog(model, data.files);
    // Rule 20 is where an unknown name ends up (see "Nowhere" below), so every shipped model must
    // stop at rules 1 to 19, and each of those must be hit at least once.
    EXPECT_NE(choice.rule, 20) << model << " falls through to the last rule";
    rules.insert(choice.rule);
  }
  for (int rule = 1; rule <= 19; ++rule) {
    EXPECT_TRUE(rules.contains(rule)) << "no model reaches dispatch rule " << rule;
  }
  EXPECT_EQ(ChooseParameterDialog("Spruce", data.files).dialog, "T_frmParaSet_Spruce") << "Spruce before Rowan";
  EXPECT_EQ(ChooseParameterDialog(kModelTamarackBt, data.files).dialog, "T_frmParaSet_Hazel");
  EXPECT_EQ(ChooseParameterDialog("Nowhere", data.files).rule, 20);
}

TEST(LineUp, EveryFunctionAndEachWayOfItIsReached) {
  ShippedData data;
  const ProtocolLists lists = ProtocolLists::Load(data.files, {});
  FtnNumberTable ftn;
  ftn.Load(data.files);
  std::set<std::string_view> buttons;
  std::set<std::string> printDialogs, firmwareWays;
  for (const auto& model : data.shippedModels()) {
    // The model is passed as both its default and its base name.
    for (auto button : ShownFunctionButtons({.prtDefName = model, .prtBasName = model}, data.files)) {
      buttons.insert(button);
    }
    // The same choice of print dialog as the program makes; all three dialogs must occur across
    // the line-up.
    if (ftn.IsFtnSupported("FTNNo_btnPrintText_Form1", model).supported &&
        !InList(model, kNamesWithoutPrintTextForm1)) {
      printDialogs.insert("T_frmPrintTextLabelCpclRowanbt");
    } else {
      printDialogs.insert(ProtocolOfModel(model, lists) == 1 ? "T_frmPrintTextLabel" : "T_frmPrintText");
    }
    // Order matters: a model in both IsbtnGDL and Alder_DFU counts as a sectioned package; the
    // packet updater button is checked separately and forms the fourth way.
    if (InList(model, ReadTypeListKey(data.files, "IsbtnGDL"))) {
      firmwareWays.insert("sectioned package");
    } else if (InList(model, ReadTypeListKey(data.files, "Alder_DFU"))) {
      firmwareWays.insert("packet updater");
    } else {
      firmwareWays.insert("update tool");
    }
    if (ftn.IsFtnSupported("FTNNo_DfuBin_Visible", model).supported) {
      firmwareWays.insert("packet updater button");
    }
  }
  EXPECT_EQ(buttons.size(), 16u);
  EXPECT_EQ(printDialogs.size(), 3u);
  EXPECT_EQ(firmwareWays.size(), 4u);
}

TEST(LineUp, ShippedTypeListSatisfiesMobileAlphaAndWritesProperLists) {
  ShippedData data;
  TFTNVar ftn;
  std::vector<std::string> shown;
  ftn.CheckFtnConsistency(data.files, "Mobile_Alpha", [&](const std::string& text) { shown.push_back(text); });
  // gtest streams the message only on failure, so front() is read only when the list is not empty.
  EXPECT_TRUE(shown.empty()) << shown.front();

  for (const auto& completion : TypeListCompletions()) {
    const std::string value =
        data.ini.ReadIniValue(kShippedFiles + kTypeListFileName, kTypeListSection, completion.key);
    // A lone "," in the shipped file leaves each completed list to the program's own entries.
    EXPECT_EQ(value, ",") << completion.key << ": the program's own list completes it";
  }
}

}  // namespace
}  // namespace vorn
