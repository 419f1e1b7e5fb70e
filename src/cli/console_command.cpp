/*
 * Runs the command console from the command line. The words are split into options and a
 * hexadecimal page, turned into bytes, and sent once through a freshly created console; when
 * asked, the answer is printed in hexadecimal. ConsoleRequest holds the parsed words and
 * readLength validates --read. printerError formats the failures of creating, opening and sending.
 */
#include "cli/console_command.h"

#include <charconv>
#include <optional>

#include "core/selected_printer.h"
#include "device/printer_lib.h"
#include "device/result_codes.h"
#include "diag/command_console.h"
#include "diag/console_input.h"

namespace vorn::cli {

namespace {

struct ConsoleRequest {
  std::string hexPage;
  std::optional<std::string> text;
  // Zero means no --read was given, so nothing is read after sending.
  std::size_t readLength = 0;
};

int usage(VornctlContext& context, const std::string& message) {
  std::fprintf(context.err, "vornctl: %s (see vornctl help console)\n", message.c_str());
  return kExitUsage;
}

std::optional<std::size_t> readLength(const std::string& text) {
  std::size_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole word must be digits within 1 to 256: "12x" stops early, "300" is too large and "0"
  // too small, and each is refused.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 1 || value > 256) {
    return std::nullopt;
  }
  return value;
}

int printerError(VornctlContext& context, const std::string& port, const char* step, int result,
                 const std::string& detail) {
  std::fprintf(context.err, "vornctl: %s: %s failed with result %d (%s)%s%s\n", port.c_str(), step, result,
               PrinterResultName(result), detail.empty() ? "" : ": ", detail.c_str());
  return kExitPrinterError;
}

}  // namespace

int RunConsoleCommand(const std::vector<std::string>& words, const std::string& port, VornctlContext& context) {
  ConsoleRequest request;
  for (std::size_t i = 1; i < words.size(); ++i) {
    if (words[i] == "--read" || words[i] == "--text") {
      if (i + 1 >= words.size()) return usage(context, words[i] + " needs a value");
      const std::string& value = words[++i];
      // i now points at the value, so words[i - 1] is the option; a repeated --text or --read
      // keeps its last value.
      if (words[i - 1] == "--text") {
        request.text = value;
        continue;
      }
      const std::optional<std::size_t> length = readLength(value);
      if (!length) return usage(context, "--read needs a length from 1 to 256, not '" + value + "'");
      request.readLength = *length;
      continue;
    }
    // Every other word joins the page with one space between, so "1B" "40" becomes "1B 40" for the
    // console's parser.
    request.hexPage.append(request.hexPage.empty() ? "" : " ").append(words[i]);
  }
  if (request.text && !request.hexPage.empty()) return usage(context, "console takes hexadecimal or --text, not both");

  Bytes bytes;
  if (request.text) {
    bytes = TextPageBytes(*request.text);
  } else {
    const HexPage page = CreateSendByteArray(request.hexPage);
    if (page.error) {
      std::fprintf(context.err, "vornctl: Command Error!%s\n", CommandErrorDetail(*page.error).c_str());
      return kExitUsage;
    }
    bytes = page.bytes;
  }
  // An empty --text or an empty page is refused here, before any port is touched.
  if (bytes.empty()) return usage(context, "console needs bytes, for example: console 1B 40");
  context.report.set("sent", JsonHex(bytes));

  // The console gets its own selection naming only this port.
  SelectedPrinter selected;
  selected.CurPortString = port;
  PrinterLib printers(context.transports, selected, context.clock);
  CommandConsole console(printers, selected, context.clock);
  const int created = console.create();
  if (created != kPrtOk) return printerError(context, port, "creating the printer object", created, "");
  const CommandConsole::Step step = console.sendOnce(bytes, request.readLength > 0, request.readLength);
  // The console speaks through the ESC back-end whatever the printer's language.
  const std::string detail = printers.esc().library().lastError();
  if (!step.opened()) return printerError(context, port, "opening the port", step.openResult, detail);
  if (step.writeResult != kPrtOk) return printerError(context, port, "sending", step.writeResult, detail);
  // Without --read, a successful send finishes the command.
  if (request.readLength == 0) return kExitOk;
  if (step.received.empty()) {
    std::fprintf(context.err, "vornctl: %s: no answer\n", port.c_str());
    return kExitPrinterError;
  }
  context.report.set("answer", JsonHex(step.received));
  std::fprintf(context.out, "%s\n", BytesToHex(step.received).c_str());
  return kExitOk;
}

}  // namespace vorn::cli
