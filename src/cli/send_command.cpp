/*
 * Runs a raw send. It creates a TSPL printer object on a fresh selected printer, opens the port
 * and writes the bytes. When readCount is positive, it then waits waitMs and reads an answer of up
 * to readCount bytes. Each failure prints one 'failed with result' line and gives
 * kExitPrinterError.
 */
#include "cli/send_command.h"

#include "core/selected_printer.h"
#include "device/printer_lib.h"
#include "device/result_codes.h"
#include "models/product_data.h"

namespace vorn::cli {

namespace {

int printerError(VornctlContext& context, const std::string& port, const char* step, int result,
                 const std::string& detail) {
  std::fprintf(context.err, "vornctl: %s: %s failed with result %d (%s)%s%s\n", port.c_str(), step, result,
               PrinterResultName(result), detail.empty() ? "" : ": ", detail.c_str());
  return kExitPrinterError;
}

}  // namespace

int RunSend(const SendRequest& request, VornctlContext& context) {
  SelectedPrinter selected;
  selected.CurPortString = request.port;
  PrinterLib printers(context.transports, selected, context.clock);

  int result = printers.TsplCreatePrinter(kSdkDefaultModelName);
  if (result != kPrtOk) {
    return printerError(context, request.port, "creating the printer object", result, "");
  }
  result = printers.TsplOpenPort(request.port);
  // A port reported as still held is treated as open.
  if (result != kPrtOk && result != kPrtPortStillHeld) {
    return printerError(context, request.port, "opening the port", result, printers.lastErrorText());
  }
  // The sent bytes are reported before the write, so --json shows them even when the write fails.
  context.report.set("sent", JsonHex(request.bytes));
  result = printers.TsplWriteData(request.bytes);
  if (result != kPrtOk) {
    // The detail is read before TsplClosePort, so the text reported is the one the write left.
    const std::string detail = printers.lastErrorText();
    printers.TsplClosePort();
    return printerError(context, request.port, "sending", result, detail);
  }
  int exitCode = kExitOk;
  if (request.readCount > 0) {
    context.clock.sleepMs(request.waitMs);
    Bytes answer(static_cast<std::size_t>(request.readCount));
    std::size_t count = 0;
    result = printers.TsplReadData(answer, count);
    if (result != kPrtOk) {
      // A read failure or an empty answer still falls through to the close below. A good answer is
      // trimmed to the count actually read.
      exitCode = printerError(context, request.port, "reading", result, printers.lastErrorText());
    } else if (count == 0) {
      std::fprintf(context.err, "vornctl: %s: no answer\n", request.port.c_str());
      exitCode = kExitPrinterError;
    } else {
      answer.resize(count);
      context.report.set("answer", JsonHex(answer));
      std::fprintf(context.out, "%s\n", BytesToHex(answer).c_str());
    }
  }
  printers.TsplClosePort();
  return exitCode;
}

}  // namespace vorn::cli
