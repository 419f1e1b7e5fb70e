/*
 * Builds the connection a vornctl protocol command works through, and turns its failures into
 * error lines. Members are built in declaration order, so selected_ and boxes_ exist before the
 * printer library, message helpers and key channel that take them. The constructor sets the port,
 * creates the TSPL printer object and keeps that result for openChannel() and openFailure().
 */
#include "cli/protocol_session.h"

#include <cstdio>

#include "device/result_codes.h"
#include "models/product_data.h"

namespace vorn::cli {

// A linear search of a five-entry table. A key not in it comes back as its own text, so an
// unlisted key still prints something readable.
std::string CliCommonText(std::string_view key) {
  struct Text {
    std::string_view key;
    const char* text;
  };
  static constexpr Text kTexts[] = {
      {kErrOpenPort, "cannot open the port"},
      {kErrWriteData, "cannot send to the printer"},
      {kErrReadData, "no valid answer"},
      {kErrCheckSum, "the checksum does not match"},
      {kCaptionError, "Error"},
  };
  for (const auto& text : kTexts) {
    if (text.key == key) {
      return text.text;
    }
  }
  return std::string(key);
}

ProtocolSession::ProtocolSession(const std::string& port, VornctlContext& context)
    : context_(context),
      printers_(context.transports, selected_, context.clock),
      messages_(boxes_, CliCommonText, [] { return false; }),
      channel_(printers_, selected_, context.clock, messages_, modes_, CliCommonText),
      created_(kPrtOk) {
  selected_.CurPortString = port;
  created_ = printers_.TsplCreatePrinter(kSdkDefaultModelName);
}

int ProtocolSession::fail(const std::string& step, int result) {
  const std::string& port = selected_.CurPortString;
  for (const auto& shown : boxes_.shown()) {
    std::fprintf(context_.err, "vornctl: %s: %s\n", port.c_str(), shown.text.c_str());
  }
  // For kPrtOk and kPrtBadArgument no detail is asked of the library, and the ': ' separator is
  // left out along with the empty detail.
  const std::string detail = result == kPrtOk || result == kPrtBadArgument ? "" : printers_.lastErrorText();
  std::fprintf(context_.err, "vornctl: %s: %s failed with result %d (%s)%s%s\n", port.c_str(), step.c_str(), result,
               PrinterResultName(result), detail.empty() ? "" : ": ", detail.c_str());
  return kExitPrinterError;
}

}  // namespace vorn::cli
