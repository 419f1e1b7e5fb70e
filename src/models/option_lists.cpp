/*
 * Fills the parameter dialogs' choice lists. The Build functions clear a caller's key/text pair
 * list and refill it. They use fixed keys, texts looked up by catalogue key, or keys chosen by
 * model lists and commands plug-in answers. FillPrintSpeedList and PaperWidthOfModel read
 * type-list keys through the same lookup type to size the speed box and pick a paper width.
 * ProtocolDescKey names a command language's description key.
 */
#include "models/option_lists.h"

#include <array>
#include <utility>

#include "core/text_helpers.h"

namespace vorn {

namespace {

using namespace std::string_view_literals;

// Starts a fill: false when the list does not exist, otherwise clears it.
bool startFill(PairList* pairs) {
  if (!pairs) return false;
  pairs->clear();
  return true;
}

void addNumbers(PairList& pairs, int first, int last) {
  // Inclusive at both ends, each number serving as both key and text; a first value above last
  // adds nothing.
  for (int i = first; i <= last; ++i) pairs.push_back({std::to_string(i), std::to_string(i)});
}

// Print-speed keys of the type list and the highest speed each stands for, in
// the order they are tested.
constexpr std::array<std::pair<std::string_view, int>, 8> kSpeedKeys{{
    {"IPS3"sv, 3},
    {"IPS4"sv, 4},
    {"IPS5"sv, 5},
    {"IPS6"sv, 6},
    {"IPS7"sv, 7},
    {"IPS8"sv, 8},
    {"IPS9"sv, 9},
    {"IPS10"sv, 10},
}};
// Highest speed when no IPS key lists the model, giving a box of "2" and "3".
constexpr int kDefaultHighestSpeed = 3;
// Replaces any found speed, lower or higher, for the capped models.
constexpr int kCappedHighestSpeed = 4;
constexpr int kLowestSpeed = 2;

constexpr std::array kEmulations{"0=ZPL"sv, "1=DPL"sv, "2=EPL"sv, "3=TSPL"sv};

constexpr std::array kProtocolDescKeys{"Desc:ESC"sv,  "Desc:TSPL"sv, "Desc:STAR"sv,
                                       "Desc:CPCL"sv, "Desc:ZPL"sv,  "Desc:EPL"sv};

}  // namespace

bool IsFunctionSupported(const CommandsPlugin& plugin, std::string_view code) {
  // Only exactly 1 counts; any other answer means unsupported.
  return plugin.GetFunctionValue(code) == 1;
}

void BuildModePairs(PairList* pairs, const ChoiceTextLookup& langText, const CommandsPlugin& plugin,
                    std::string_view prtBasName, const ChoiceModelLists& lists) {
  if (!startFill(pairs)) return;
  // A listed base model gets the two fixed modes, and the plug-in is not asked.
  if (InList(prtBasName, lists.advancedSettingsModeModels)) {
    pairs->push_back({"0", langText("Lang_All_00010006_15")});
    pairs->push_back({"1", langText("Lang_All_00010006_14")});
    return;
  }
  if (IsFunctionSupported(plugin, "0142031002")) pairs->push_back({"0", langText("Lang_All_00010006_12")});
  if (IsFunctionSupported(plugin, "0142031006")) pairs->push_back({"1", langText("Lang_All_00010006_16")});
}

void BuildFirmwareTypePairs(PairList* pairs, const ChoiceTextLookup& langText) {
  if (!startFill(pairs)) return;
  pairs->push_back({"DFU 01", langText("Lang_All_00010009_11")});
  pairs->push_back({"BIN 01", langText("Lang_All_00010009_12")});
}

void BuildCountPairs(PairList* pairs, const ChoiceTextLookup& langText, const CommandsPlugin& plugin,
                     std::string_view prtDefName, const ChoiceModelLists& lists) {
  if (!startFill(pairs)) return;
  // With 255 the list holds 256 entries ("0" plus 1 to 255), otherwise 128.
  const bool to255 = InList(prtDefName, lists.countTo255Models) || IsFunctionSupported(plugin, "0135000052");
  pairs->push_back({"0", langText("Lang_All_00210026_11")});
  addNumbers(*pairs, 1, to255 ? 255 : 127);
}

void BuildRangePairs(PairList* pairs) {
  if (!startFill(pairs)) return;
  // Gives 81 entries, 50 and 130 included.
  addNumbers(*pairs, 50, 130);
}

void BuildYesNoPairs(PairList* pairs, const ChoiceTextLookup& langText) {
  if (!startFill(pairs)) return;
  pairs->push_back({"1", langText("Lang_All_00210107_11")});
  pairs->push_back({"0", langText("Lang_All_00210108_11")});
}

void BuildTriPairs(PairList* pairs, const ChoiceTextLookup& langText) {
  if (!startFill(pairs)) return;
  // Key 1 takes the _13 text and key 2 the _12 text.
  pairs->push_back({"0", langText("Lang_All_00210094_11")});
  pairs->push_back({"1", langText("Lang_All_00210094_13")});
  pairs->push_back({"2", langText("Lang_All_00210094_12")});
}

void BuildOpenClosePairs(PairList* pairs, const ChoiceTextLookup& langText) {
  if (!startFill(pairs)) return;
  pairs->push_back({"0", langText("FormParaSet_Ash_close")});
  pairs->push_back({"1", langText("FormParaSet_Ash_open")});
}

void BuildEmulationPairs(PairList* pairs) {
  if (!startFill(pairs)) return;
  AppendPairLines(*pairs, kEmulations);
}

void FillPrintSpeedList(ChoiceList& box, std::string_view model, const ChoiceTextLookup& typeList,
                        std::string_view prtBasName, const ChoiceModelLists& lists) {
  int highest = kDefaultHighestSpeed;
  // Keys are tested from IPS3 up and the first listing the model wins, so a model listed under
  // IPS3 and IPS8 gets 3; a first match on IPS6 gives speeds "2" to "6".
  for (const auto& [key, speed] : kSpeedKeys) {
    if (InListTail(model, typeList(key))) {
      highest = speed;
      break;
    }
  }
  const bool capped = InList(prtBasName, lists.printSpeed4Models) ||
                      (!lists.printSpeed4Model.empty() && model == lists.printSpeed4Model);
  if (capped) highest = kCappedHighestSpeed;
  box.clear();
  for (int speed = kLowestSpeed; speed <= highest; ++speed) box.items.push_back(std::to_string(speed));
  box.selected = 0;
}

std::string PaperWidthOfModel(const ChoiceTextLookup& typeList, std::string_view prtBasName, bool debugMode) {
  // Tested in this order and the first match wins, so a model in both FTN_PaperWidth_1 and
  // PaperWidth80 gets 72.
  if (InListTail(prtBasName, typeList("FTN_PaperWidth_1"))) return debugMode ? "720" : "72";
  if (InListTail(prtBasName, typeList("PaperWidth56"))) return "56";
  if (InListTail(prtBasName, typeList("PaperWidth80"))) return "80";
  if (InListTail(prtBasName, typeList("PaperWidth108"))) return "108";
  return "48";
}

std::string ProtocolDescKey(int protocol) {
  if (protocol >= 0 && protocol < static_cast<int>(kProtocolDescKeys.size()))
    return std::string(kProtocolDescKeys[static_cast<std::size_t>(protocol)]);
  // E.g. 7 gives "Desc:7" and -1 gives "Desc:-1".
  return std::string("Desc:").append(std::to_string(protocol));
}

}  // namespace vorn
