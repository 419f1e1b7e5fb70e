// The virtual printer's update modes, at the engine: how each mode is entered,
// packets cut by their count whatever bytes their data hold, and what is
// refused.
#include "sim/firmware_receiver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "sim/model_profile.h"
#include "sim/printer_engine.h"

namespace vorn::sim {
namespace {

// Seven-byte prefix placed before every key command these tests send, such as do "ota", do "dfu"
// and getval.
const std::string kKeyPrefix("\x1B\x1C\x26\x20\x56\x31\x20", 7);

// Builds one packet: the do "ota" line, then offset, data size and CRC as three 32-bit fields,
// then the data. The CRC defaults to PacketCrc32 of the data, so passing any other crc makes a
// packet that fails its check. For example, offset 0 with three data bytes gives the header 00 00
// 00 00 03 00 00 00 followed by the four CRC bytes.
Bytes packet(std::uint32_t offset, const Bytes& data, std::optional<std::uint32_t> crc = std::nullopt) {
  Bytes bytes = TextBytes(kKeyPrefix + "do \"ota\"\r\n");
  const std::uint32_t fields[] = {offset, static_cast<std::uint32_t>(data.size()), crc.value_or(PacketCrc32(data))};
  for (const std::uint32_t field : fields) {
    // Shifts of 0, 8, 16 and 24 put the least significant byte first.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(field >> (8 * i)));
  }
  bytes.insert(bytes.end(), data.begin(), data.end());
  return bytes;
}

// Sends the bytes and then joins every part of every queued answer into one byte string. The
// receive result is dropped because only the answers are checked.
Bytes answered(PrinterEngine& engine, const Bytes& bytes) {
  static_cast<void>(engine.receive(bytes));
  Bytes all;
  for (const auto& answer : engine.takeAnswers()) {
    for (const auto& part : answer.parts) all.insert(all.end(), part.bytes.begin(), part.bytes.end());
  }
  return all;
}

// Each case starts from a fresh engine, and drops says whether that command ends the connection.
// The second connect shows the mode is still set after reconnecting.
TEST(SimFirmwareTest, EachWayIntoTheUpdateMode) {
  struct Case {
    std::string command;
    UpdateMode mode;
    bool drops;
  };
  const Case cases[] = {
      {kKeyPrefix + "do \"enter_ota\"\r\n", UpdateMode::kPackets, true},
      {std::string("\x1D\x75\x55\xAA", 4), UpdateMode::kPackets, false},
      {"ZZZDFUMODE\r\n", UpdateMode::kExternalTool, false},
      {kKeyPrefix + "do \"dfu\"\r\n", UpdateMode::kPackage, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    PrinterEngine engine(DefaultProfile());
    engine.connect();
    static_cast<void>(engine.receive(TextBytes(c.command)));
    EXPECT_EQ(engine.updateMode(), c.mode);
    EXPECT_EQ(engine.connectionDropped(), c.drops);
    engine.connect();
    EXPECT_EQ(engine.updateMode(), c.mode) << "the mode outlasts the connection";
  }
  // Package mode changes the product id in the USB identity from 1101 to 9101, while kNone returns
  // the identity unchanged.
  EXPECT_EQ(UsbIdentityInMode("VID_2E7C&PID_1101", UpdateMode::kPackage), "VID_2E7C&PID_9101");
  EXPECT_EQ(UsbIdentityInMode("VID_2E7C&PID_1101", UpdateMode::kNone), "VID_2E7C&PID_1101");
}

TEST(SimFirmwareTest, PacketsAreCutByCountCheckedAndAcknowledged) {
  PrinterEngine engine(DefaultProfile());
  engine.connect();
  const Bytes modeBytes = {0x1D, 0x75, 0x55, 0xAA};
  // Data that look like commands must not end the packet early.
  const Bytes data = TextBytes(kKeyPrefix + "getval \"x\"\r\nZZZDFUMODE\r\n");
  // Sent before any mode is entered, the packet is refused, and the answer ends in 4 where an
  // accepted one ends in 0.
  EXPECT_EQ(answered(engine, packet(0, data)), (Bytes{0x1B, 0x1C, 0x26, 0, 0, 0, 0, 4}))
      << "refused outside the update mode";
  static_cast<void>(engine.receive(modeBytes));
  EXPECT_EQ(answered(engine, TextBytes(kKeyPrefix + "getval \"pack_length\"\r\n")), (Bytes{0x00, 0x10, 0x00, 0x00}));
  // A CRC of 1234 does not match the data, so the answer ends in 1 and the same offset 0 is still
  // accepted next.
  EXPECT_EQ(answered(engine, packet(0, data, 1234)).back(), 1) << "wrong CRC";
  EXPECT_EQ(answered(engine, packet(0, data)), (Bytes{0x1B, 0x1C, 0x26, 0, 0, 0, 0, 0}));
  // Sending offset 0 again after it was taken ends in 2, which is why the image holds the data
  // only once.
  EXPECT_EQ(answered(engine, packet(0, data)).back(), 2) << "the offset must be the next one";
  EXPECT_EQ(engine.packets().image(), data);
  EXPECT_EQ(engine.packets().imageCrc(), PacketCrc32(data));
}

// A package section: its 76-byte header (first field, data size, type 1,
// name, version) and its data.
Bytes section(std::uint32_t first, const std::string& version, std::size_t dataSize) {
  // The 76-byte header starts zeroed. First, size and type go in as little-endian fields at bytes
  // 0, 4 and 8, the version text is copied from byte 44, and the data bytes are all 0x5A.
  Bytes bytes(76, 0);
  const std::uint32_t fields[] = {first, static_cast<std::uint32_t>(dataSize), 1};
  for (std::size_t f = 0; f < 3; ++f) {
    for (int i = 0; i < 4; ++i) bytes[4 * f + i] = static_cast<std::uint8_t>(fields[f] >> (8 * i));
  }
  std::copy(version.begin(), version.end(), bytes.begin() + 44);
  bytes.resize(76 + dataSize, 0x5A);
  return bytes;
}

TEST(SimFirmwareTest, APackageTakenWholeRunsTheVersionItsSectionsName) {
  struct Case {
    std::string firstVersion;
    std::string secondVersion;
    Bytes answered;
  };
  const Bytes own = DefaultProfile().version;
  const Case cases[] = {
      {"V2.1.0", "V2.1.0", {2, 1, 0}},
      {"", "3.4.5.6", {3, 4, 5, 6}},
      {"V2.0", "boot", own},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstVersion + " " + c.secondVersion);
    PrinterEngine engine(DefaultProfile());
    engine.connect();
    static_cast<void>(engine.receive(TextBytes(kKeyPrefix + "do \"dfu\"\r\n")));
    Bytes package = section(2, c.firstVersion, 10);
    const Bytes second = section(0, c.secondVersion, 20);
    package.insert(package.end(), second.begin(), second.end());
    static_cast<void>(answered(engine, package));
    EXPECT_EQ(answered(engine, TextBytes("ZZZGETVERSION\r\n")), c.answered);
  }
}

}  // namespace
}  // namespace vorn::sim
