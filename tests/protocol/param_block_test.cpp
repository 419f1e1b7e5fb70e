/*
 * Tests the 256-byte parameter block on a scripted channel. ScriptedChannel returns each queued
 * piece for one read, and it records writes, the read count, the fake clock's sleeps, error boxes
 * and LastPortError. Reads are checked for how they join pieces, validate the marker, length and
 * checksum, and copy into the caller's block only on success. The tests also cover the
 * per-protocol request, the waits and how each failed step is reported. Writes are checked for
 * refreshing the checksum bytes and sending a header and then the block.
 */
#include "protocol/param_block.h"

#include <gtest/gtest.h>

#include "channel_fixture.h"

namespace vorn {
namespace {

using test::B;
using test::ScriptedChannel;

// A block with some parameters and its checksum in place.
ParamBlock sealedBlock() {
  // Bytes 1 up to the checksum get i*7 cut to a byte (byte 40 is 280 & 0xFF = 24), so most bytes
  // differ and a changed one moves the sum.
  ParamBlock block{};
  block[0] = kParamBlockMarker;
  for (std::size_t i = 1; i < kParamBlockChecksumLow; ++i) {
    block[i] = static_cast<std::uint8_t>(i * 7);
  }
  const std::uint16_t sum = ParamBlockChecksum(block);
  // Stored little-endian: the low byte of the sum, then its high byte.
  block[kParamBlockChecksumLow] = static_cast<std::uint8_t>(sum & 0xFF);
  block[kParamBlockChecksumHigh] = static_cast<std::uint8_t>(sum >> 8);
  return block;
}

// Copies bytes [from, to) as one piece, so a script can say how much a single read returns.
Bytes part(const ParamBlock& block, std::size_t from, std::size_t to) {
  return Bytes(block.begin() + static_cast<std::ptrdiff_t>(from), block.begin() + static_cast<std::ptrdiff_t>(to));
}

// The block is taken by value, so the caller's sealed block stays unchanged and only the returned
// copy carries the altered byte.
Bytes withByte(ParamBlock block, std::size_t offset, std::uint8_t value) {
  block[offset] = value;
  return part(block, 0, kParamBlockSize);
}

// Every byte is set, including bytes 254 and 255, so a sum that counted them would not match.
TEST(ParamBlockChecksum, IsTheByteSumOfBytes0To253) {
  ParamBlock block{};
  block.fill(0xFF);
  // 254 bytes of FF: 0xFD02; bytes 254 and 255 do not count.
  EXPECT_EQ(ParamBlockChecksum(block), 0xFD02);
}

// The pieces successive reads return, and the expected text, "OK" only on success.
struct ReadCase {
  const char* name;
  std::deque<Bytes> pieces;
  std::string result;
};

TEST(ReadParamBlock, HandsOnlyAWholeCheckedBlockToTheCaller) {
  const ParamBlock good = sealedBlock();
  const std::uint16_t sum = ParamBlockChecksum(good);
  const ReadCase cases[] = {
      {"whole block in one read", {part(good, 0, 256)}, "OK"},
      {"too long: the first 256 bytes are the block", {part(good, 0, 256), Bytes(44, 0x11)}, "OK"},
      {"no answer", {}, "_Err_ReadData"},
      {"short", {part(good, 0, 100)}, "_Err_ReadData"},
      {"255 bytes whose last would pass as a checksum",
       {[] {
         // Zeros apart from the marker at byte 0 and byte 254: one byte short of a block, it must
         // fail as unread data and never reach the checksum test.
         ParamBlock b{};
         b[0] = kParamBlockMarker;
         b[254] = kParamBlockMarker;
         return part(b, 0, 255);
       }()},
       "_Err_ReadData"},
      {"wrong marker", {withByte(good, 0, 'y')}, "_Err_ReadData"},
      {"checksum wrong in the high byte only",
       {withByte(good, kParamBlockChecksumHigh, static_cast<std::uint8_t>((sum >> 8) ^ 0x01))},
       "_Err_CheckSum"},
      {"checksum wrong in the low byte only",
       {withByte(good, kParamBlockChecksumLow, static_cast<std::uint8_t>(sum + 1))},
       "_Err_CheckSum"},
  };
  // Each case starts with a fresh channel and a block filled with 0xEE, so any write into the
  // caller's block by a failed read shows in the else branch.
  for (const auto& c : cases) {
    ScriptedChannel f(c.pieces);
    ParamBlock block;
    block.fill(0xEE);
    const ParamBlockRead read = ReadParamBlock(f.channel, block);
    EXPECT_EQ(read.text, c.result) << c.name;
    // ok() must agree with the text: true exactly when it is "OK".
    EXPECT_EQ(read.ok(), c.result == "OK") << c.name;
    if (c.result == "OK") {
      EXPECT_EQ(block, good) << c.name;
    } else {
      EXPECT_EQ(block, [] {
        ParamBlock b;
        b.fill(0xEE);
        return b;
      }()) << c.name;
    }
  }
}

// Pieces are joined in order: 200 bytes, an empty read, then bytes 200 to 255 at offset 200, three
// reads in all.
TEST(ReadParamBlock, AppendsTheMissing56BytesAtOffset200) {
  const ParamBlock good = sealedBlock();
  // 200 bytes, then a read that finds nothing, then the rest.
  ScriptedChannel f({part(good, 0, 200), Bytes{}, part(good, 200, 256)});
  ParamBlock block{};
  EXPECT_TRUE(ReadParamBlock(f.channel, block).ok());
  EXPECT_EQ(block, good);
  EXPECT_EQ(f.script.reads, 3);
}

// The expected read count and every sleep the fake clock saw, in ms, in order.
struct BlockWaitCase {
  const char* name;
  std::deque<Bytes> pieces;
  int reads;
  std::vector<int> waits;
};

// 200 ms before the first read, 100 ms after every read that leaves the block
// incomplete (the last one too), 50 ms before the missing bytes are asked again
// (when the checksum bytes are both still 0).
TEST(ReadParamBlock, GivesTheSlowPrinterEveryWait) {
  const ParamBlock good = sealedBlock();
  // Trace for "no answer": 200, then 100 after each of reads 1 and 2, then 50 before asking again,
  // then 100 after each of reads 3 and 4. The "ending in a zero byte" case asks again, and its
  // read 4 completes the block, so no 100 follows it.
  const BlockWaitCase cases[] = {
      {"whole block at once", {part(good, 0, 256)}, 1, {200, 50}},
      {"rest in the second read", {part(good, 0, 200), part(good, 200, 256)}, 2, {200, 100, 50}},
      {"rest after a read that finds nothing",
       {part(good, 0, 200), Bytes{}, part(good, 200, 256)},
       3,
       {200, 100, 100, 50}},
      {"no answer", {}, 4, {200, 100, 100, 50, 100, 100}},
      // Only an answer whose checksum bytes are both still 0 is asked again.
      {"255 bytes ending in a non-zero byte",
       {Bytes(good.begin(), good.begin() + 254), Bytes{0x5A}},
       2,
       {200, 100, 100, 50}},
      {"255 bytes ending in a zero byte",
       {Bytes(good.begin(), good.begin() + 254), Bytes{0x00}, Bytes{}, Bytes{0x00}},
       4,
       {200, 100, 100, 50, 100}},
  };
  for (const auto& c : cases) {
    ScriptedChannel f(c.pieces);
    ParamBlock block{};
    // Only reads and waits matter here, so the result is dropped.
    static_cast<void>(ReadParamBlock(f.channel, block));
    EXPECT_EQ(f.script.reads, c.reads) << c.name;
    EXPECT_EQ(f.parts.clock.sleeps(), c.waits) << c.name;
  }
}

TEST(ReadParamBlock, AsksInTheLanguageOfThePrinter) {
  // TSPL asks with a text command. ESC and CPCL send the same two control bytes.
  const std::pair<int, Bytes> cases[] = {
      {kProtocolTspl, B("ZZZCR\n")}, {kProtocolEsc, Bytes{0x12, 0x62}}, {kProtocolCpcl, Bytes{0x12, 0x62}}};
  for (const auto& [protocol, request] : cases) {
    ScriptedChannel f({part(sealedBlock(), 0, 256)});
    f.parts.selected.CurProtocolType = protocol;
    ParamBlock block{};
    EXPECT_TRUE(ReadParamBlock(f.channel, block).ok());
    EXPECT_EQ(f.script.written(), request) << protocol;
  }
}

// Each step that fails gives its code, the operator's text and the port's
// result in LastPortError; a failed read is not a silent "no answer".
TEST(ReadParamBlock, ReportsTheFailedStepWithItsTextAndThePortsResult) {
  // Open and write failures make no read. A failing read still makes 4 reads, as many as "no
  // answer" above, before it is reported.
  const struct {
    const char* name;
    int openResult;
    int writeResult;
    int readResult;
    ParamBlockReadCode code;
    const char* text;
    int lastPortError;
    int reads;
  } cases[] = {
      {"not opened", kPrtPortNotFound, kPrtOk, kPrtOk, ParamBlockReadCode::OpenFailed, "_Err_OpenPort",
       kPrtPortNotFound, 0},
      {"not sent", kPrtOk, kPrtIoError, kPrtOk, ParamBlockReadCode::WriteFailed, "_Err_WriteData", kPrtIoError, 0},
      {"not read", kPrtOk, kPrtOk, kPrtDisconnected, ParamBlockReadCode::ReadFailed, "_Err_ReadData", kPrtDisconnected,
       4},
  };
  for (const auto& c : cases) {
    ScriptedChannel f;
    f.script.openResult = c.openResult;
    f.script.writeResult = c.writeResult;
    f.script.readResult = c.readResult;
    ParamBlock block{};
    const ParamBlockRead read = ReadParamBlock(f.channel, block);
    EXPECT_EQ(read.code, c.code) << c.name;
    EXPECT_EQ(read.text, c.text) << c.name;
    EXPECT_EQ(f.parts.selected.LastPortError, c.lastPortError) << c.name;
    EXPECT_EQ(f.script.reads, c.reads) << c.name;
    // ReadParamBlock shows nothing. The caller decides how to show read.text.
    EXPECT_TRUE(f.parts.boxes.shown().empty()) << c.name << ": the caller shows the text";
  }
}

// The checksum bytes are zeroed first, so the checks show that WriteParamBlock rewrites them in
// the caller's block and sends the sealed bytes, followed by one 20 ms sleep.
TEST(WriteParamBlock, SealsTheBlockAndSendsHeaderThenBlock) {
  const std::pair<int, Bytes> cases[] = {{kProtocolTspl, B("ZZZCW ")}, {kProtocolEsc, Bytes{0x12, 0x63}}};
  for (const auto& [protocol, header] : cases) {
    ScriptedChannel f;
    f.parts.selected.CurProtocolType = protocol;
    ParamBlock block = sealedBlock();
    block[254] = 0;
    block[255] = 0;
    EXPECT_TRUE(WriteParamBlock(f.channel, block));
    EXPECT_EQ(block, sealedBlock());
    ASSERT_EQ(f.script.writes.size(), 2u);
    EXPECT_EQ(f.script.writes[0], header);
    EXPECT_EQ(f.script.writes[1], part(sealedBlock(), 0, 256));
    EXPECT_EQ(f.parts.clock.sleeps(), std::vector<int>{20});
  }
}

// Unlike a failed read, a failed open here shows an error box holding the port result and the
// text.
TEST(WriteParamBlock, FailuresGiveFalse) {
  ScriptedChannel closed;
  closed.script.openResult = kPrtPortBusy;
  ParamBlock block = sealedBlock();
  EXPECT_FALSE(WriteParamBlock(closed.channel, block));
  EXPECT_EQ(closed.parts.errorBoxes(), std::vector<std::string>{"-4:_Err_OpenPort"});

  ScriptedChannel unwritable;
  unwritable.script.writeResult = kPrtDisconnected;
  EXPECT_FALSE(WriteParamBlock(unwritable.channel, block));
  EXPECT_EQ(unwritable.parts.selected.LastPortError, kPrtDisconnected);
  // A failed write returns before the 20 ms sleep.
  EXPECT_TRUE(unwritable.parts.clock.sleeps().empty());
}

}  // namespace
}  // namespace vorn
