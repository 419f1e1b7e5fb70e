/*
 * Wraps printer-library calls around the scan test and the command test. Each call stores its
 * result in LastPortError before anything is decided, so later code sees the latest result. A
 * failure shows the text entry with the result number appended.
 */
#include "app/test_dialogs.h"

#include "core/text_helpers.h"
#include "diag/command_console.h"
#include "models/product_data.h"

namespace vorn {

bool OpenPortForScanTest(App& app) {
  const int result = app.printerLib.TsplOpenPort(app.printer.CurPortString);
  app.printer.LastPortError = result;
  if (PortOpened(result)) return true;
  app.messages.ShowErrorBox(app.texts.text("_Err_OpenPort") + ":" + std::to_string(result));
  return false;
}

std::string SdkModelAfterCommandTest(const std::string& sdkModelName) {
  // The list is checked before the TamarackBT name, so a name found in both becomes the plain
  // model.
  if (InList(sdkModelName, kSdkModelsMadePlainAfterCommandTest)) return std::string(kSdkModelPlain);
  if (sdkModelName == kModelTamarackBt) return std::string(kSdkModelForTamarackBt);
  return sdkModelName;
}

void RecreatePrinterAfterCommandTest(App& app) {
  const int result = app.printerLib.TsplCreatePrinter(SdkModelAfterCommandTest(app.printer.SdkModelName));
  app.printer.LastPortError = result;
  if (result != 0) app.messages.ShowErrorBox(app.texts.text("_Err_CreatePrinter") + ":" + std::to_string(result));
}

}  // namespace vorn
