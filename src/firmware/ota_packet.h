#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/bytes.h"

namespace vorn {

// A firmware packet of the packet updater (all numbers little-endian): the
// "do" "ota" key line (17 bytes), the file offset of the packet's data, the
// number n of data bytes, the CRC-32 of those bytes, then the n bytes.
inline constexpr std::size_t kOtaPacketHeaderSize = 29;
inline constexpr std::size_t kOtaOffsetAt = 17;
inline constexpr std::size_t kOtaLengthAt = 21;
inline constexpr std::size_t kOtaCrcAt = 25;
// The acknowledgement the printer answers every packet with.
inline constexpr std::size_t kOtaAckSize = 8;

// The number of packets of `packetSize` data bytes an image of `imageSize`
// bytes takes: the last packet carries the rest. `packetSize` is not 0.
[[nodiscard]] std::uint32_t OtaPacketCount(std::size_t imageSize, std::uint32_t packetSize);

// Packet `index` (counted from 0) of `image`: its offset field is index x
// packetSize, also for the last, short packet.
[[nodiscard]] Bytes BuildOtaPacket(std::span<const std::uint8_t> image, std::uint32_t index, std::uint32_t packetSize);

// How a packet's acknowledgement turned out.
enum class OtaAckFault {
  kNone,
  // Fewer than 8 bytes arrived.
  kMissing,
  // Bytes 0 to 2 are not 1B 1C 26.
  kWrongStart,
  // Byte 7 is not 0: the printer refused the packet.
  kRefused,
};

// Judges what arrived after a packet (bytes 3 to 6 are not examined).
[[nodiscard]] OtaAckFault CheckOtaAck(std::span<const std::uint8_t> received);

}  // namespace vorn
