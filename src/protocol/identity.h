#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "device/printer_lib.h"

namespace vorn {

// The USB identity of the attached printer ("VID_xxxx&PID_yyyy"): the non-zero
// bytes of the library's 64-byte answer, in order; empty when the call fails.
std::string GetVidPidText(PrinterLib& printers);

// The printer's production data, asked on the open TSPL port, into a 32-byte
// buffer; the library result.
[[nodiscard]] int GetSerialNumber(PrinterLib& printers, std::array<std::uint8_t, 32>& buffer);

}  // namespace vorn
