/*
 * Opens the TSPL port on the selected printer's port string, then sets TSPL and detects the
 * printer's real command language over the key channel, keeping both texts for the protocol field.
 */
#include "app/quick_action.h"

#include "app/printer_channel.h"
#include "device/protocol_type.h"
#include "device/result_codes.h"

namespace vorn {

QuickActionStart StartQuickAction(App& app, KeyChannel& channel) {
  QuickActionStart start;
  const int opened = app.printerLib.TsplOpenPort(app.printer.CurPortString);
  app.printer.LastPortError = opened;
  // kPrtPortStillHeld counts as opened. In debug mode a failed open only shows the error, and the
  // action still goes on.
  if (opened != kPrtOk && opened != kPrtPortStillHeld) {
    app.messages.ShowErrorBox(app.texts.text("_Err_OpenPort") + ":" + std::to_string(opened));
    if (!app.modes.DebugMode) {
      app.printerLib.TsplClosePort();
      return start;
    }
  }
  SetProtocolType(app.printer, kProtocolTspl);
  start.protocolSet = "TSPL,ProtocolType(02_01)";
  const int code = DetectCurrentProtocol(app, channel);
  start.protocolDetected = ProtocolTypeName(code) + ",ProtocolType(02_02)";
  if (app.modes.DebugMode) app.messages.ShowInfoBox("Test:ProtocolType:" + std::to_string(code));
  start.proceed = true;
  return start;
}

}  // namespace vorn
