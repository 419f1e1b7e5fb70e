/*
 * Chooses the parameter dialog for the selected printer. The model's rule is refined by the USB
 * identity for rule 2 and by a firmware check for the rules in the Moss table; the entry point
 * opens the TSPL port, detects the protocol, runs the choice with a firmware callback on a key
 * channel and closes the port.
 */
#include "app/parameter_dispatch.h"

#include <array>
#include <utility>

#include "app/printer_channel.h"
#include "app/usb_identity_check.h"
#include "core/text_helpers.h"
#include "device/result_codes.h"
#include "models/option_lists.h"
#include "protocol/firmware_version.h"
#include "protocol/identity.h"

namespace vorn {

namespace {

struct MossVariant {
  int rule;
  std::string_view minimum;
  std::string_view dialog;
};

// The Moss dialogs serve the older firmware of these families: below the
// minimum, or when the printer does not tell its version.
constexpr std::array<MossVariant, 3> kMossVariants = {{
    {12, "1.0.0", "T_frmParaSet_Yew_Moss"},
    {16, "1.03.0", "T_frmParaSet_Ash_Moss"},
    {18, "1.0.0", "T_frmParaSet_Pine_Moss"},
}};

}  // namespace

ParameterDispatch DispatchParameterDialog(std::string_view prtBasName, FilesIni& files, std::string_view usbIdentity,
                                          const FirmwareAtLeast& firmwareAtLeast, const std::string& debugTemplate) {
  const ParameterDialogChoice choice = ChooseParameterDialog(prtBasName, files);
  ParameterDispatch dispatch{choice.rule, std::string(choice.dialog), ""};
  // Only rule 2 consults the USB identity; no Moss rule is 2, so the two replacements never meet.
  if (choice.rule == 2 && SpruceTakesRowanDialog(usbIdentity)) {
    dispatch.dialog = "T_frmParaSet_Rowan";
  }
  for (const MossVariant& variant : kMossVariants) {
    // The rule is compared first, so the firmware callback, which queries the printer, runs only
    // for a model whose rule is in the table.
    if (variant.rule == choice.rule && !firmwareAtLeast(variant.minimum)) dispatch.dialog = variant.dialog;
  }
  if (choice.rule == 20) {
    dispatch.debugText = "Other Prt...(...)";
  } else if (!choice.matchedList.empty()) {
    dispatch.debugText = ReplaceFirst(debugTemplate, "{0}", choice.matchedList);
  }
  return dispatch;
}

std::optional<std::string> ParameterDialogOfSelection(App& app) {
  const int opened = app.printerLib.TsplOpenPort(app.printer.CurPortString);
  // A port reported as still held counts as opened; in debug mode a failure is shown and the steps
  // go on.
  if (opened != kPrtOk && opened != kPrtPortStillHeld) {
    app.messages.ShowErrorBox(app.texts.text("_Err_OpenPort") + ":" + std::to_string(opened));
    if (!app.modes.DebugMode) return std::nullopt;
  }
  const std::unique_ptr<KeyChannel> channel = MakeKeyChannel(app);
  const int protocol = DetectCurrentProtocol(app, *channel);
  const SelectedPrinter& printer = app.printer;
  if (app.modes.DebugMode) {
    app.messages.ShowInfoBox("Test - PrtDefName:" + printer.PrtDefName + ",PrtBasName:" + printer.PrtBasName +
                             ",ProtocolType:" + std::to_string(protocol) + "," +
                             app.ReadLangText(ProtocolDescKey(protocol)));
  }
  const ParameterDispatch dispatch = DispatchParameterDialog(
      printer.PrtBasName, app.files, GetVidPidText(app.printerLib),
      [&channel](std::string_view minimum) { return CheckFirmwareVersion(*channel, minimum); },
      app.texts.text("Lang_Pos_00010030_11"));
  if (app.modes.DebugMode && !dispatch.debugText.empty()) app.messages.ShowInfoBox(dispatch.debugText);
  // Reached in debug mode even after a failed open.
  app.printerLib.TsplClosePort();
  return dispatch.dialog;
}

}  // namespace vorn
