#pragma once

#include <string>

#include "app/app.h"
#include "device/printer_lib.h"

namespace vorn {

enum class ConnectionOutcome { kConnected, kCreateFailed, kOpenFailed };

struct [[nodiscard]] ConnectionTestResult {
  ConnectionOutcome outcome = ConnectionOutcome::kConnected;
  int code = 0;  // the library's result of the failing step, 0 when connected
  // What the port layer found when the open failed (for a host name it cannot
  // resolve, the resolver's message); empty when it says nothing.
  std::string portError{};
};

// The printer manager's test of the port being entered: a printer object with
// the default model name, then the port opened and closed again. Only an open
// answered 0 passes; 5 (the port was still held) is reported with its code.
// A failed open carries the port layer's account, since an address typed by
// hand fails for reasons the code alone does not tell apart (a name the
// resolver does not know, a refused connection, a host that does not answer).
ConnectionTestResult TestPortConnection(PrinterLib& printers, SelectedPrinter& selected, const std::string& port);

// The main window's test of the selected printer: its port opened with the
// printer object of the selection (only 0 passes) and closed in every case.
ConnectionTestResult TestSelectedPrinterConnection(PrinterLib& printers, SelectedPrinter& selected);

// "_ConnectOK" in an information box, or "_Err_CreatePrinter" / "_Err_OpenPort",
// ":" and the code in an error box, followed on a line of its own by the port
// layer's account when there is one.
void ReportConnectionTest(const ConnectionTestResult& result, App& app);

// The main window's connection-test button: the test and its box.
void RunSelectedPrinterConnectionTest(App& app, PrinterLib& printers);

}  // namespace vorn
