/*
 * Tests the builders that fill PairList option lists of value and text pairs, and the helpers that
 * fill the print speed box, choose a paper width and name a protocol's description key. Text
 * lookups are passed in, and keyText brackets each key so an expected pair shows which key its
 * text came from. Builders that depend on the model read comma-enclosed lists from
 * ChoiceModelLists and ask a CommandsPlugin; ModelPairBuilders runs them against the absent and
 * full plug-ins of AbsentAndFullPlugin.
 */
#include "models/option_lists.h"

#include <gtest/gtest.h>

#include <map>

#include "models/code_page_rowan.h"
#include "support/commands_plugin_folder.h"

namespace vorn {
namespace {

// Shows which key a text came from.
std::string keyText(std::string_view key) { return std::string("<").append(key).append(">"); }

// Value and text are both the number, first to last inclusive, so numbers(50, 130) holds 130 - 50
// + 1 = 81 pairs.
PairList numbers(int first, int last) {
  PairList pairs;
  for (int i = first; i <= last; ++i) pairs.push_back({std::to_string(i), std::to_string(i)});
  return pairs;
}

struct FixedCase {
  const char* name;
  void (*build)(PairList*);
  PairList expected;
};

TEST(PairBuilders, FixedListsReplaceWhatTheListHeld) {
  const FixedCase cases[] = {
      {"firmware type",
       [](PairList* p) { BuildFirmwareTypePairs(p, keyText); },
       {{"DFU 01", "<Lang_All_00010009_11>"}, {"BIN 01", "<Lang_All_00010009_12>"}}},
      {"yes/no",
       [](PairList* p) { BuildYesNoPairs(p, keyText); },
       {{"1", "<Lang_All_00210107_11>"}, {"0", "<Lang_All_00210108_11>"}}},
      {"three-way",
       [](PairList* p) { BuildTriPairs(p, keyText); },
       {{"0", "<Lang_All_00210094_11>"}, {"1", "<Lang_All_00210094_13>"}, {"2", "<Lang_All_00210094_12>"}}},
      {"open/close",
       [](PairList* p) { BuildOpenClosePairs(p, keyText); },
       {{"0", "<FormParaSet_Ash_close>"}, {"1", "<FormParaSet_Ash_open>"}}},
      {"emulation",
       [](PairList* p) { BuildEmulationPairs(p); },
       {{"0", "ZPL"}, {"1", "DPL"}, {"2", "EPL"}, {"3", "TSPL"}}},
      {"range", [](PairList* p) { BuildRangePairs(p); }, numbers(50, 130)},
  };
  for (const auto& c : cases) {
    // Starting from a stale entry shows each builder clears the list before filling it.
    PairList pairs{{"stale", "stale"}};
    c.build(&pairs);
    EXPECT_EQ(pairs, c.expected) << c.name;
  }
  EXPECT_EQ(numbers(50, 130).size(), 81u);
}

// Pair builders that depend on the model and the commands plug-in.
class ModelPairBuilders : public test::AbsentAndFullPlugin {
 protected:
  const ChoiceModelLists lists{.advancedSettingsModeModels = ",Adv,", .countTo255Models = ",Many,"};
};

// Adv, in the advanced settings list, gets both modes with either plug-in; any other model gets
// only the supported mode, and only from the full plug-in. The match is case sensitive, so adv
// gets nothing.
TEST_F(ModelPairBuilders, ModesComeFromTheListOrFromWhatThePluginSupports) {
  struct Case {
    const char* model;
    const CommandsPlugin& plugin;
    PairList expected;
  };
  const PairList advanced{{"0", "<Lang_All_00010006_15>"}, {"1", "<Lang_All_00010006_14>"}};
  // The full plug-in answers 2 for "0142031002" and 1 for "0142031006"; only 1 means supported.
  const Case cases[] = {
      {"Adv", absent, advanced}, {"Adv", full, advanced},
      {"Other", absent, {}},     {"Other", full, {{"1", "<Lang_All_00010006_16>"}}},
      {"adv", absent, {}},
  };
  for (const auto& c : cases) {
    PairList pairs{{"stale", "stale"}};
    BuildModePairs(&pairs, keyText, c.plugin, c.model, lists);
    EXPECT_EQ(pairs, c.expected) << c.model;
  }
}

// A count list has 128 or 256 pairs, 0 to 127 or 0 to 255, with the lookup's text for 0 and
// numerals after it; Many in the count list or the full plug-in gives 256, while "Many," is not
// taken as Many.
TEST_F(ModelPairBuilders, CountsReach127Or255ByPrinterListNameOrPlugin) {
  struct Case {
    const char* prtDefName;
    const CommandsPlugin& plugin;
    std::size_t size;
  };
  const Case cases[] = {{"Few", absent, 128}, {"Many", absent, 256}, {"Few", full, 256}, {"Many,", absent, 128}};
  for (const auto& c : cases) {
    PairList pairs;
    BuildCountPairs(&pairs, keyText, c.plugin, c.prtDefName, lists);
    ASSERT_EQ(pairs.size(), c.size) << c.prtDefName;
    EXPECT_EQ(pairs.front(), (ChoicePair{"0", "<Lang_All_00210026_11>"}));
    EXPECT_EQ(pairs[1], (ChoicePair{"1", "1"}));
    const std::string last = std::to_string(c.size - 1);
    EXPECT_EQ(pairs.back(), (ChoicePair{last, last}));
  }
}

TEST_F(ModelPairBuilders, AListThatDoesNotExistIsLeftAloneAndNoTextIsLookedUp) {
  // The counter proves that every builder given a null list returns without asking for any text.
  int lookups = 0;
  const ChoiceTextLookup counting = [&lookups](std::string_view) {
    ++lookups;
    return std::string();
  };
  BuildModePairs(nullptr, counting, full, "Adv", lists);
  BuildFirmwareTypePairs(nullptr, counting);
  BuildCountPairs(nullptr, counting, full, "Many", lists);
  BuildRangePairs(nullptr);
  BuildYesNoPairs(nullptr, counting);
  BuildTriPairs(nullptr, counting);
  BuildOpenClosePairs(nullptr, counting);
  BuildEmulationPairs(nullptr);
  FillRowanCodePages(nullptr, "RA", ChoiceModelLists{.rowanCodePageTableAModels = ",RA,"});
  EXPECT_EQ(lookups, 0);
}

// The type list's "ParameterSet" keys for the speed and width tests.
ChoiceTextLookup typeList(std::map<std::string, std::string, std::less<>> keys) {
  // A missing key answers with the empty string; std::less<> lets find take the string_view
  // without building a std::string.
  return [keys = std::move(keys)](std::string_view key) {
    const auto it = keys.find(key);
    return it == keys.end() ? std::string() : it->second;
  };
}

// Speed texts start at 2, so speeds(6) is 2, 3, 4, 5, 6.
std::vector<std::string> speeds(int highest) {
  std::vector<std::string> texts;
  for (int speed = 2; speed <= highest; ++speed) texts.push_back(std::to_string(speed));
  return texts;
}

// Both is in the IPS6 and IPS8 lists and gets 6, so the first matching key wins; Tail3 is found in
// "X,Tail3," because it has a comma on each side; a model in no list gets 3. The base name
// CappedBase or the single model OneCapped caps at 4 whatever the lists say, while M10 with base
// name M10 keeps 10.
TEST(FillPrintSpeedList, FirstSpeedKeyWinsAndTheCompiledInModelsAreCappedAtFour) {
  const ChoiceTextLookup keys = typeList(
      {{"IPS3", "X,Tail3,"}, {"IPS6", ",M6,Both,"}, {"IPS8", ",M8,Both,"}, {"IPS10", ",M10,"}, {"IPS4", ",Cap,"}});
  const ChoiceModelLists lists{.printSpeed4Models = ",CappedBase,", .printSpeed4Model = "OneCapped"};
  struct Case {
    const char* model;
    const char* prtBasName;
    int highest;
  };
  const Case cases[] = {
      {"Both", "Any", 6},      {"M8", "Any", 8},      {"M10", "Any", 10},       {"Tail3", "Any", 3},
      {"6", "Any", 6},         {"Unknown", "Any", 3}, {"M10", "CappedBase", 4}, {"Unknown", "CappedBase", 4},
      {"OneCapped", "Any", 4}, {"M10", "M10", 10},    {"Cap", "Any", 4},
  };
  for (const auto& c : cases) {
    // The stale item and selection -1 show the fill replaces the items and selects the first
    // speed.
    ChoiceList box{{"stale"}, -1};
    FillPrintSpeedList(box, c.model, keys, c.prtBasName, lists);
    EXPECT_EQ(box.items, speeds(c.highest)) << c.model << " / " << c.prtBasName;
    EXPECT_EQ(box.selected, 0);
  }
}

TEST(FillPrintSpeedList, AnEmptyFurtherModelNameCapsNothing) {
  ChoiceList box;
  // With both the model name and printSpeed4Model empty, nothing is capped at 4.
  FillPrintSpeedList(box, "", typeList({{"IPS10", ",M10,"}}), "Any", ChoiceModelLists{});
  EXPECT_EQ(box.items, speeds(10));
}

TEST(PaperWidthOfModel, FirstMatchingKeyAndTheDebugWidth) {
  const ChoiceTextLookup keys = typeList({{"FTN_PaperWidth_1", ",W72,Both,"},
                                          {"PaperWidth56", ",W56,Both,"},
                                          {"PaperWidth80", "W80,"},
                                          {"PaperWidth108", ",W108,"}});
  struct Case {
    const char* model;
    bool debugMode;
    const char* width;
  };
  // W72 is in the FTN_PaperWidth_1 list and gives 72, or 720 in debug mode; Both matches that key
  // before PaperWidth56; a model in no list, and w56 with its different case, gets 48.
  const Case cases[] = {
      {"W72", false, "72"}, {"W72", true, "720"},   {"Both", false, "72"}, {"W56", true, "56"},
      {"W80", false, "80"}, {"W108", false, "108"}, {"Other", true, "48"}, {"w56", false, "48"},
  };
  for (const auto& c : cases) EXPECT_EQ(PaperWidthOfModel(keys, c.model, c.debugMode), c.width) << c.model;
}

TEST(ProtocolDescKey, NamedLanguagesAndOtherNumbers) {
  // Protocols 0 to 5 have named keys; any other number, negative included, is written as digits
  // after Desc:.
  const std::pair<int, const char*> cases[] = {{0, "Desc:ESC"},  {1, "Desc:TSPL"}, {2, "Desc:STAR"},
                                               {3, "Desc:CPCL"}, {4, "Desc:ZPL"},  {5, "Desc:EPL"},
                                               {6, "Desc:6"},    {-1, "Desc:-1"},  {12, "Desc:12"}};
  for (const auto& [protocol, key] : cases) EXPECT_EQ(ProtocolDescKey(protocol), key) << protocol;
}

}  // namespace
}  // namespace vorn
