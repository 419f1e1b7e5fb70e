#pragma once

#include <cstdint>
#include <span>

namespace vorn {

// The CRC-32 a firmware packet carries over its data: the reflected CRC with
// polynomial 0xEDB88320, the register starting at 0 rather than at all ones,
// and complemented at the end ("abc" gives 0x359A672F).
[[nodiscard]] std::uint32_t FirmwareCrc32(std::span<const std::uint8_t> bytes);

}  // namespace vorn
