// The option lists filled for shipped models: the product data's variant lists
// and the shipped type list together.
#include <gtest/gtest.h>

#include "config/data_files.h"
#include "models/choice_model_lists.h"
#include "models/commands_plugin.h"
#include "models/option_lists.h"
#include "models/type_list.h"

namespace vorn {
namespace {

// The highest speed is text because it is compared with the box's items.
struct SpeedCase {
  const char* model;
  std::string highest;
};

TEST(ProductChoiceLists, PrintSpeedsOfShippedModels) {
  IniFiles ini;
  // Reads the shipped data files from the source tree, with TypeListHook added so completed keys
  // carry their compiled-in lists.
  FilesIni files(ini, std::string(VORN_SOURCE_DIR) + "/data/files/");
  files.addHook(std::make_unique<TypeListHook>());
  const ChoiceTextLookup typeList = [&files](std::string_view key) { return ReadTypeListKey(files, key); };
  const ChoiceModelLists lists = ProductChoiceModelLists();
  for (const SpeedCase& c : {SpeedCase{"Hawthorn", "6"}, SpeedCase{"Laurel", "5"}, SpeedCase{"Alder-C", "4"},
                             SpeedCase{"Cypress Lite", "4"}, SpeedCase{"Unlisted Model", "3"}}) {
    SCOPED_TRACE(c.model);
    ChoiceList box;
    // The model name doubles as the base name; each box starts at 2 and ends at the model's
    // highest speed, 3 for a name in no list.
    FillPrintSpeedList(box, c.model, typeList, c.model, lists);
    ASSERT_FALSE(box.items.empty());
    EXPECT_EQ(box.items.front(), "2");
    EXPECT_EQ(box.items.back(), c.highest);
  }
}

TEST(ProductChoiceLists, AntiStickCountReaches255ForTheListedNamesOnly) {
  // A folder that does not exist leaves the plug-in unloaded, so only the product lists decide:
  // Rowan gets 256 pairs, Hawthorn 128.
  const CommandsPlugin noPlugin("/nonexistent/");
  const ChoiceTextLookup text = [](std::string_view key) { return std::string(key); };
  for (const auto& [name, size] : {std::pair{"Rowan", 256u}, std::pair{"Hawthorn", 128u}}) {
    PairList pairs;
    BuildCountPairs(&pairs, text, noPlugin, name, ProductChoiceModelLists());
    EXPECT_EQ(pairs.size(), size) << name;
  }
}

}  // namespace
}  // namespace vorn
