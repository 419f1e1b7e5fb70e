#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "models/choice_list.h"
#include "models/choice_model_lists.h"
#include "models/choice_pairs.h"
#include "models/commands_plugin.h"

namespace vorn {

// A text by key: the catalogue lookup of the current language for the pair
// builders, or the reader of "PrinterTypeList_Label.ini" section "ParameterSet"
// for the print-speed and paper-width switches. Absent keys give the empty text.
using ChoiceTextLookup = std::function<std::string(std::string_view key)>;

// True when the commands plug-in answers 1 for the function code, the value
// that means "supported"; without the plug-in every answer is 0.
[[nodiscard]] bool IsFunctionSupported(const CommandsPlugin& plugin, std::string_view code);

// Each builder clears `pairs` and fills it; nothing happens when the list does
// not exist (null). Texts named by key come from `langText`.

// Modes of the advanced settings: the two advanced-settings modes for a base
// model in `lists.advancedSettingsModeModels`, otherwise the modes the plug-in
// supports ("0142031002" and "0142031006"), possibly none.
void BuildModePairs(PairList* pairs, const ChoiceTextLookup& langText, const CommandsPlugin& plugin,
                    std::string_view prtBasName, const ChoiceModelLists& lists);
// Firmware file types "DFU 01" and "BIN 01".
void BuildFirmwareTypePairs(PairList* pairs, const ChoiceTextLookup& langText);
// "0" with its text, then "1" to 127, or to 255 when the printer-list name is
// in `lists.countTo255Models` or the plug-in supports "0135000052".
void BuildCountPairs(PairList* pairs, const ChoiceTextLookup& langText, const CommandsPlugin& plugin,
                     std::string_view prtDefName, const ChoiceModelLists& lists);
// "50" to "130", each its own text.
void BuildRangePairs(PairList* pairs);
// "1" yes, "0" no.
void BuildYesNoPairs(PairList* pairs, const ChoiceTextLookup& langText);
// "0", "1", "2" with their three texts.
void BuildTriPairs(PairList* pairs, const ChoiceTextLookup& langText);
// "0" closed, "1" open.
void BuildOpenClosePairs(PairList* pairs, const ChoiceTextLookup& langText);
// The emulations "0=ZPL", "1=DPL", "2=EPL", "3=TSPL".
void BuildEmulationPairs(PairList* pairs);

// Fills the box with the print speeds "2" up to the highest speed of `model`
// and selects the first. The highest speed is the first of the type-list keys
// "IPS3" to "IPS10" whose value holds model + "," (3 when none does); it is 4
// whatever was found when `prtBasName` is in `lists.printSpeed4Models` or the
// model is `lists.printSpeed4Model`. `typeList` reads the "ParameterSet" keys.
void FillPrintSpeedList(ChoiceList& box, std::string_view model, const ChoiceTextLookup& typeList,
                        std::string_view prtBasName, const ChoiceModelLists& lists);

// The paper width of the base model in millimetres, from the type-list keys
// "FTN_PaperWidth_1" ("72", or "720" in debug mode), "PaperWidth56",
// "PaperWidth80", "PaperWidth108" (first match, tested as name + ","); "48"
// otherwise.
std::string PaperWidthOfModel(const ChoiceTextLookup& typeList, std::string_view prtBasName, bool debugMode);

// The catalogue key describing a command language: "Desc:ESC", "Desc:TSPL",
// "Desc:STAR", "Desc:CPCL", "Desc:ZPL", "Desc:EPL" for 0 to 5, "Desc:" and the
// number for any other.
std::string ProtocolDescKey(int protocol);

}  // namespace vorn
