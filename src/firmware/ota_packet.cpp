/*
 * Builds the packets of the packet updater and judges their acknowledgements. OtaPacketCount gives
 * the number of packets, and BuildOtaPacket writes the key line, offset, length and CRC-32 into a
 * 29-byte header and then appends the data slice. CheckOtaAck tests the reply's size, its leading
 * bytes and its result byte.
 */
#include "firmware/ota_packet.h"

#include <algorithm>
#include <array>

#include "firmware/firmware_crc.h"

namespace vorn {

namespace {

// The key line that announces each packet: the key prefix, do "ota", CR LF.
constexpr std::array<std::uint8_t, 17> kOtaLine = {0x1B, 0x1C, 0x26, 0x20, 0x56, 0x31, 0x20, 0x64, 0x6F,
                                                   0x20, 0x22, 0x6F, 0x74, 0x61, 0x22, 0x0D, 0x0A};
constexpr std::array<std::uint8_t, 3> kAckStart = {0x1B, 0x1C, 0x26};

void putLittleEndian32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) {
    bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

}  // namespace

std::uint32_t OtaPacketCount(std::size_t imageSize, std::uint32_t packetSize) {
  // Rounds up: 2500 bytes in 1024-byte packets gives (2500 + 1023) / 1024 = 3 packets.
  return static_cast<std::uint32_t>((imageSize + packetSize - 1) / packetSize);
}

Bytes BuildOtaPacket(std::span<const std::uint8_t> image, std::uint32_t index, std::uint32_t packetSize) {
  const std::size_t offset = static_cast<std::size_t>(index) * packetSize;
  // Both mins turn an index past the end into an empty slice at the image end instead of reading
  // out of range. Packet 2 of 2500 bytes at 1024 carries the last 452 bytes.
  const auto data = image.subspan(std::min(offset, image.size()),
                                  std::min<std::size_t>(packetSize, image.size() - std::min(offset, image.size())));
  Bytes packet(kOtaPacketHeaderSize);
  std::copy(kOtaLine.begin(), kOtaLine.end(), packet.begin());
  putLittleEndian32(packet, kOtaOffsetAt, static_cast<std::uint32_t>(offset));
  putLittleEndian32(packet, kOtaLengthAt, static_cast<std::uint32_t>(data.size()));
  putLittleEndian32(packet, kOtaCrcAt, FirmwareCrc32(data));
  packet.insert(packet.end(), data.begin(), data.end());
  return packet;
}

OtaAckFault CheckOtaAck(std::span<const std::uint8_t> received) {
  if (received.size() < kOtaAckSize) {
    return OtaAckFault::kMissing;
  }
  if (!std::equal(kAckStart.begin(), kAckStart.end(), received.begin())) {
    return OtaAckFault::kWrongStart;
  }
  // Only the length, the first three bytes and byte 7 decide the result, so a reply longer than 8
  // bytes still passes.
  return received[7] == 0 ? OtaAckFault::kNone : OtaAckFault::kRefused;
}

}  // namespace vorn
