#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/bytes.h"

namespace vorn::sim {

// The parameter block: 256 bytes exchanged whole, the marker at offset 0 and
// the 16-bit sum of bytes 0..253 in bytes 254 (low) and 255 (high).
inline constexpr std::size_t kBlockSize = 256;
inline constexpr std::uint8_t kBlockMarker = 0x78;
inline constexpr std::size_t kBlockChecksumAt = 254;

// Puts the checksum of bytes 0..253 into a block of kBlockSize bytes.
void StoreChecksum(Bytes& block);

// Puts the marker and then the checksum into a block of kBlockSize bytes.
void SealBlock(Bytes& block);

// Why a block sent to the printer cannot be stored: "size", "marker" or
// "checksum"; nothing when it is sound.
std::optional<std::string> BlockFault(std::span<const std::uint8_t> block);

}  // namespace vorn::sim
