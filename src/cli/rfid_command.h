#pragma once

#include <string>
#include <vector>

#include "cli/vornctl.h"

namespace vorn::cli {

// "rfid read|write DATA [--verify]|power N|rssi N|calibrate [--length N]
// [--model NAME]": the RFID settings window's operations without a window, with
// its checks, commands, waits and verdicts. The model (from the printer list or
// --model) decides the lines around a tag command. A read prints the tag data,
// a verified write the data read back. Exit 0 only for an outcome the printer
// confirmed (a calibration, which it does not answer, once it was sent).
[[nodiscard]] int RunRfidCommand(const std::vector<std::string>& words, const std::string& port,
                                 VornctlContext& context);

}  // namespace vorn::cli
