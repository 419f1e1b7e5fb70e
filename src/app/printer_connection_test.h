#pragma once

#include <string>

#include "app/app.h"
#include "device/printer_lib.h"

namespace vorn {

enum class ConnectionOutcome { kConnected, kCreateFailed, kOpenFailed };

struct ConnectionTestResult {
  ConnectionOutcome outcome = ConnectionOutcome::kConnected;
  int code = 0;  // the library's result of the failing step, 0 when connected
};

// The printer manager's test of the port being entered: a printer object with
// the default model name, then the port opened and closed again. Only an open
// answered 0 passes; 5 (the port was still held) is reported with its code.
ConnectionTestResult TestPortConnection(PrinterLib& printers, SelectedPrinter& selected, const std::string& port);

// The main window's test of the selected printer: its port opened with the
// printer object of the selection (only 0 passes) and closed in every case.
ConnectionTestResult TestSelectedPrinterConnection(PrinterLib& printers, SelectedPrinter& selected);

// "_ConnectOK" in an information box, or "_Err_CreatePrinter" / "_Err_OpenPort",
// ":" and the code in an error box.
void ReportConnectionTest(const ConnectionTestResult& result, App& app);

// The main window's connection-test button: the test and its box.
void RunSelectedPrinterConnectionTest(App& app, PrinterLib& printers);

}  // namespace vorn
