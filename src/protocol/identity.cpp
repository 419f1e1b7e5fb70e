/*
 * Reads the USB VID/PID text and the serial data through the TSPL calls of the printer library.
 */
#include "protocol/identity.h"

#include "device/result_codes.h"
#include "protocol/answer_text.h"

namespace vorn {

std::string GetVidPidText(PrinterLib& printers) {
  std::array<std::uint8_t, 64> buffer{};
  if (printers.TsplGetVidPid(buffer) != kPrtOk) {
    return {};
  }
  // The 64-byte buffer starts zeroed, and AnswerText drops the unused zero bytes, leaving only the
  // text.
  return AnswerText(buffer);
}

int GetSerialNumber(PrinterLib& printers, std::array<std::uint8_t, 32>& buffer) {
  return printers.TsplGetSerial(buffer);
}

}  // namespace vorn
