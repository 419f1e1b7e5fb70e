/*
 * Tests whether a printer's port can be opened and turns the result into a message box.
 * TestPortConnection creates a printer object with the default model name before opening the typed
 * port. TestSelectedPrinterConnection uses the printer object already made for the selection and
 * opens that selection's port. Both store each library result in the selection's LastPortError and
 * close the port before returning. ReportConnectionTest then turns the outcome and code into an
 * information box or an error box.
 */
#include "app/connection_check.h"

#include "device/result_codes.h"
#include "models/product_data.h"

namespace vorn {
namespace {

// Both tests pass only on a fresh open: a port still held from before (5)
// is reported with its code, so the operator sees that something holds it.
bool Reached(int openResult) { return openResult == kPrtOk; }

// A passing open gives the default result (kConnected, code 0); any other open result gives
// kOpenFailed carrying that result as its code.
ConnectionTestResult Opened(int openResult) {
  return Reached(openResult) ? ConnectionTestResult{}
                             : ConnectionTestResult{ConnectionOutcome::kOpenFailed, openResult};
}

}  // namespace

ConnectionTestResult TestPortConnection(PrinterLib& printers, SelectedPrinter& selected, const std::string& port) {
  const int created = printers.TsplCreatePrinter(kSdkDefaultModelName);
  selected.LastPortError = created;
  if (created != kPrtOk) {
    return {ConnectionOutcome::kCreateFailed, created};
  }
  const int opened = printers.TsplOpenPort(port);
  selected.LastPortError = opened;
  ConnectionTestResult result = Opened(opened);
  if (result.outcome == ConnectionOutcome::kOpenFailed) {
    // Only a failed open fetches the library's last error text, so a connected result keeps
    // portError empty and the report adds no second line.
    result.portError = printers.tspl().library().lastError();
  }
  printers.TsplClosePort(port);
  return result;
}

ConnectionTestResult TestSelectedPrinterConnection(PrinterLib& printers, SelectedPrinter& selected) {
  const int opened = printers.TsplOpenPort(selected.CurPortString);
  selected.LastPortError = opened;
  printers.TsplClosePort();
  return Opened(opened);
}

void ReportConnectionTest(const ConnectionTestResult& result, App& app) {
  switch (result.outcome) {
    case ConnectionOutcome::kConnected:
      app.messages.ShowInfoBox(app.texts.text("_ConnectOK"));
      return;
    case ConnectionOutcome::kCreateFailed:
      app.messages.ShowErrorBox(app.texts.text("_Err_CreatePrinter") + ":" + std::to_string(result.code));
      return;
    case ConnectionOutcome::kOpenFailed: {
      std::string text = app.texts.text("_Err_OpenPort") + ":" + std::to_string(result.code);
      if (!result.portError.empty()) {
        text.append("\n").append(result.portError);
      }
      app.messages.ShowErrorBox(text);
      return;
    }
  }
}

void RunSelectedPrinterConnectionTest(App& app, PrinterLib& printers) {
  ReportConnectionTest(TestSelectedPrinterConnection(printers, app.printer), app);
}

}  // namespace vorn
