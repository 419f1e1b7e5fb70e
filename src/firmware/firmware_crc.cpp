#include "firmware/firmware_crc.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace vorn {

// zlib complements the value it is given before and after the bytes; starting
// from all ones therefore gives a register that starts at 0 and a complemented
// result, which is the printer's CRC.
std::uint32_t FirmwareCrc32(std::span<const std::uint8_t> bytes) {
  uLong crc = 0xFFFFFFFFUL;
  while (!bytes.empty()) {
    const std::size_t piece = std::min<std::size_t>(bytes.size(), std::numeric_limits<uInt>::max());
    crc = crc32(crc, bytes.data(), static_cast<uInt>(piece));
    bytes = bytes.subspan(piece);
  }
  return static_cast<std::uint32_t>(crc);
}

}  // namespace vorn
