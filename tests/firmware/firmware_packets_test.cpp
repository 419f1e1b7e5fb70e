// The packet updater's bytes: the CRC-32, each packet byte for byte, and the
// judgement of its acknowledgement.
#include <gtest/gtest.h>

#include <string_view>

#include "firmware/firmware_crc.h"
#include "firmware/ota_packet.h"
#include "firmware_fixture.h"
#include "sim/firmware_receiver.h"

namespace vorn {
namespace {

using test::FirmwareBytes;

// Reads the little-endian 32-bit field at `at`. Only the top byte needs the cast: the other bytes,
// promoted to int and shifted by at most 16, stay below 2^24.
std::uint32_t field(const Bytes& packet, std::size_t at) {
  return packet[at] | packet[at + 1] << 8 | packet[at + 2] << 16 | static_cast<std::uint32_t>(packet[at + 3]) << 24;
}

TEST(FirmwareCrcTest, RegisterStartsAtZeroAndResultIsComplemented) {
  const std::string_view abc = "abc";
  // The client CRC and the virtual printer's CRC must agree on the same short text. Empty input
  // gives 0xFFFFFFFF, the complement of a register that starts at zero.
  EXPECT_EQ(FirmwareCrc32(TextBytes(abc)), 0x359A672Fu);
  EXPECT_EQ(sim::PacketCrc32(TextBytes(abc)), 0x359A672Fu);
  EXPECT_EQ(FirmwareCrc32({}), 0xFFFFFFFFu);
  // The printer's own reading (the virtual printer's bitwise CRC) agrees on any data.
  const Bytes data = FirmwareBytes(5000);
  // A 5000-byte generated image checks agreement well beyond the three-byte text.
  EXPECT_EQ(FirmwareCrc32(data), sim::PacketCrc32(data));
}

TEST(OtaPacketTest, EveryPacketCarriesLineOffsetLengthCrcAndData) {
  struct Case {
    std::size_t imageSize;
    std::uint32_t packetSize;
    std::uint32_t packets;
    std::uint32_t lastLength;
  };
  // Each case gives the image size, the packet size, the packet count (the size divided by the
  // packet size, rounded up; 257 / 256 gives 2) and the last packet's data length.
  const Case cases[] = {
      {1024, 256, 4, 256},  // k x P: the last packet is full
      {257, 256, 2, 1},     // P + 1: a second packet of one byte
      {100, 4096, 1, 100},  // smaller than one packet
  };
  // The 17-byte command line that opens every packet, compared byte for byte as given.
  const Bytes line = {0x1B, 0x1C, 0x26, 0x20, 0x56, 0x31, 0x20, 0x64, 0x6F,
                      0x20, 0x22, 0x6F, 0x74, 0x61, 0x22, 0x0D, 0x0A};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.imageSize);
    const Bytes image = FirmwareBytes(c.imageSize);
    ASSERT_EQ(OtaPacketCount(image.size(), c.packetSize), c.packets);
    Bytes joined;
    for (std::uint32_t k = 0; k < c.packets; ++k) {
      const Bytes packet = BuildOtaPacket(image, k, c.packetSize);
      const std::uint32_t n = k + 1 == c.packets ? c.lastLength : c.packetSize;
      // Packet layout: the 17-byte line, then the offset at 17, the data length at 21 and the
      // data's CRC at 25, each little-endian, then the data from 29; hence 29 + n bytes.
      ASSERT_EQ(packet.size(), 29 + n);
      EXPECT_EQ(Bytes(packet.begin(), packet.begin() + 17), line);
      EXPECT_EQ(field(packet, 17), k * c.packetSize);
      EXPECT_EQ(field(packet, 21), n);
      const Bytes data(packet.begin() + 29, packet.end());
      EXPECT_EQ(field(packet, 25), sim::PacketCrc32(data));
      joined.insert(joined.end(), data.begin(), data.end());
    }
    // Joining every packet's data rebuilds the image exactly, so no byte is lost or repeated at a
    // packet boundary.
    EXPECT_EQ(joined, image);
  }
}

TEST(OtaPacketTest, SmallPacketByteForByte) {
  const Bytes packet = BuildOtaPacket(TextBytes("xxabc"), 1, 2);
  // Packet 1 of 2-byte packets: offset 2, n 2, CRC of "ab".
  const Bytes expected = {0x1B, 0x1C, 0x26, 0x20, 0x56, 0x31, 0x20, 0x64, 0x6F, 0x20, 0x22,
                          0x6F, 0x74, 0x61, 0x22, 0x0D, 0x0A, 0x02, 0x00, 0x00, 0x00, 0x02,
                          0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 'a',  'b'};
  // The literal leaves bytes 25-28 zero; they are filled little-endian from the CRC of "ab".
  Bytes withCrc = expected;
  const std::uint32_t crc = FirmwareCrc32(TextBytes("ab"));
  for (int i = 0; i < 4; ++i) withCrc[25 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (8 * i));
  EXPECT_EQ(packet, withCrc);
}

TEST(OtaPacketTest, AcknowledgementJudgement) {
  struct Case {
    Bytes ack;
    OtaAckFault fault;
  };
  // A good acknowledgement has 8 bytes: three start bytes, four bytes whose values pass unchecked,
  // and a last byte where 0 accepts and 1 refuses. A different third byte is a wrong start, and
  // seven bytes or none count as missing.
  const Case cases[] = {
      {{0x1B, 0x1C, 0x26, 0x12, 0x34, 0x56, 0x78, 0x00}, OtaAckFault::kNone},
      {{0x1B, 0x1C, 0x26, 0x00, 0x00, 0x00, 0x00, 0x01}, OtaAckFault::kRefused},
      {{0x1B, 0x1C, 0x27, 0x00, 0x00, 0x00, 0x00, 0x00}, OtaAckFault::kWrongStart},
      {{0x1B, 0x1C, 0x26, 0x00, 0x00, 0x00, 0x00}, OtaAckFault::kMissing},
      {{}, OtaAckFault::kMissing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(BytesToHex(c.ack));
    EXPECT_EQ(CheckOtaAck(c.ack), c.fault);
  }
}

}  // namespace
}  // namespace vorn
