/*
 * Connects the shared App state to the key channel and to protocol detection. The detected
 * language is written back into app.printer.CurProtocolType for later calls.
 */
#include "app/printer_channel.h"

#include "device/protocol_type.h"
#include "device/result_codes.h"
#include "protocol/protocol_detection.h"

namespace vorn {

std::unique_ptr<KeyChannel> MakeKeyChannel(App& app) {
  // The text lookup captures `app` by reference, so the channel must not outlive the App.
  return std::make_unique<KeyChannel>(app.printerLib, app.printer, app.clock, app.messages, app.modes,
                                      [&app](std::string_view key) { return app.texts.text(key); });
}

int DetectCurrentProtocol(App& app, KeyChannel& channel) {
  const int code =
      DetectProtocol(channel, app.files, [&app] { return ProtocolOfModel(app.printer.PrtBasName, app.protocolLists); });
  app.printer.CurProtocolType = code;
  return code;
}

int DetectOnOwnConnection(App& app, KeyChannel& channel) {
  const int opened = app.printerLib.TsplOpenPort(app.printer.CurPortString);
  // A port still held counts as open. Any other failure returns the stored language without trying
  // to close the port.
  if (opened != kPrtOk && opened != kPrtPortStillHeld) return app.printer.CurProtocolType;
  const int code = DetectCurrentProtocol(app, channel);
  app.printerLib.TsplClosePort();
  return code;
}

std::pair<std::string, std::string> RedetectProtocolType(App& app, KeyChannel& channel) {
  // The language is reset to TSPL before detection, so the first returned text always reads TSPL.
  SetProtocolType(app.printer, kProtocolTspl);
  const std::string before = "TSPL,ProtocolType(03_01)";
  const int code = DetectCurrentProtocol(app, channel);
  return {before, ProtocolTypeName(code) + ",ProtocolType(03_02)"};
}

}  // namespace vorn
