/*
 * Picks the advanced-settings buttons for the run mode and model, and handles their shared click:
 * the port is opened on the TSPL back-end and an open error is shown. Only debug mode goes on past
 * a failed open, and the Ethernet dialog follows only for its model.
 */
#include "params/advanced_settings.h"

#include <string>

#include "params/ethernet_settings.h"
#include "protocol/key_channel.h"

namespace vorn {

std::vector<std::string_view> AdvancedSettingsButtons(const RunModes& modes, std::string_view prtBasName) {
  std::vector<std::string_view> shown;
  if (modes.DebugMode) shown.push_back(kBtnFactoryParaSet);
  if (IsEthernetDialogModel(prtBasName)) shown.push_back(kBtnEthernetSetting);
  return shown;
}

bool FactoryParaSetOpensEthernet(PrinterLib& printers, const SelectedPrinter& printer, MessageHelpers& messages,
                                 const RunModes& modes, const TextLookup& commonText) {
  const int opened = printers.TsplOpenPort(printer.CurPortString);
  if (!PortOpened(opened)) {
    messages.ShowErrorBox(commonText(kErrOpenPort) + ":" + std::to_string(opened));
    // In debug mode a failed open still falls through to the model check.
    if (!modes.DebugMode) return false;
  }
  return IsEthernetDialogModel(printer.PrtBasName);
}

}  // namespace vorn
