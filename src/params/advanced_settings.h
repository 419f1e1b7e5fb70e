#pragma once

#include <string_view>
#include <vector>

#include "core/message_helpers.h"
#include "core/run_modes.h"
#include "core/selected_printer.h"
#include "device/printer_lib.h"
#include "models/text_lookup.h"

namespace vorn {

// The advanced settings panel's logic: which of its buttons the selected
// printer gets, and what a click on one of them does before the Ethernet
// dialog may open.

inline constexpr std::string_view kBtnFactoryParaSet = "btnFactoryParaSet";
inline constexpr std::string_view kBtnEthernetSetting = "btnEthernetSetting";

// The panel's buttons to show, in order: the factory button in debug mode, the
// Ethernet button for the model that has the Ethernet dialog.
std::vector<std::string_view> AdvancedSettingsButtons(const RunModes& modes, std::string_view prtBasName);

// The click of either button (`btnFactoryParaSetClick`): the selected port is
// opened on the TSPL back-end, whatever the command language, and left open.
// A result other than 0 or 5 shows "_Err_OpenPort" + ":" + result in an error
// box and, outside debug mode, ends the click. True when the Ethernet dialog
// is then to open: the model has it.
[[nodiscard]] bool FactoryParaSetOpensEthernet(PrinterLib& printers, const SelectedPrinter& printer,
                                               MessageHelpers& messages, const RunModes& modes,
                                               const TextLookup& commonText);

}  // namespace vorn
