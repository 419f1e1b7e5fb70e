#pragma once

#include <string_view>

#include "config/data_files.h"

namespace vorn {

// How a parameter dialog exchanges settings with the printer.
enum class SettingsExchange { NamedValues, NumericKeys, ParamBlock };

// The parameter dialog the parameter-setting button opens for a model, as far
// as the type list and the compiled-in lists decide it. Three rules finish
// later, with the printer at hand: Spruce opens Rowan when the printer's USB
// identity shows the maker's update-mode prefix, and Yew, Holly (Ash) and
// Pine open their Moss dialog by the firmware version.
struct ParameterDialogChoice {
  int rule;                 // the dispatch rule that matched, 1 to 20
  std::string_view family;  // "Holly_NoNet", "Spruce", ... "Poplar" (rule 20 too)
  std::string_view dialog;  // the dialog class, e.g. "T_frmParaSet_Rowan"
  SettingsExchange exchange;
  // The value of the list that matched (rule 13: both of its lists joined by
  // "   ,"); empty for rule 20 and for TamarackBT, which rule 8 takes by name.
  std::string matchedList{};
};

// Follows the main window's dispatch order for `prtBasName`.
ParameterDialogChoice ChooseParameterDialog(std::string_view prtBasName, FilesIni& files);

}  // namespace vorn
