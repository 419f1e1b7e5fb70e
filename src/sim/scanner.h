#pragma once

#include <cstdint>

#include "core/bytes.h"

namespace vorn::sim {

// The scanner built into a printer: what it reads when a scan is triggered,
// two codes as two lines, each ended by CR LF.
Bytes DefaultScanData();

// The answer to an ESC real-time status request 10 04 n: for n 1 to 4 one byte
// with the two fixed bits set (12) and no fault; nothing for another n.
Bytes RealTimeStatusAnswer(std::uint8_t n);

}  // namespace vorn::sim
