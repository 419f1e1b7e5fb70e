/*
 * Supplies the fixed scan data and the fixed answer to ESC real-time status requests.
 */
#include "sim/scanner.h"

#include <string_view>

namespace vorn::sim {

Bytes DefaultScanData() { return TextBytes("VORN-SCAN-0001\r\n6901234567892\r\n"); }

Bytes RealTimeStatusAnswer(std::uint8_t n) {
  if (n < 1 || n > 4) return {};
  return {0x12};
}

}  // namespace vorn::sim
