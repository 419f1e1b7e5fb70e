/*
 * Checks the frame layer against fixed numbers: how many 1024-byte frames each style cuts a file
 * into, how BuildFrame lays out a frame, and which fault CheckAck names for a received
 * acknowledgement. A frame holds the signature, a little-endian index at 4, the length at 8, data
 * from 10, fill up to 1034 and a 16-bit checksum at 1034. The le16 and le32 helpers read those
 * fields back from the raw bytes, so each field is checked apart from the builder.
 */
#include "transfer/frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "core/bytes.h"
#include "transfer/ack_builder.h"

namespace vorn {
namespace {

using test::AckFor;
using test::PatternFile;

// Low byte first: bytes DC 01 at offset 8 read as 0x01DC, the 476 of the last frame of a 1500-byte
// file.
std::uint16_t le16(const Frame& frame, std::size_t at) {
  return static_cast<std::uint16_t>(frame[at] | (frame[at + 1] << 8));
}

// The top byte is widened before its shift because a uint8 promotes to int, and shifting a byte of
// 0x80 or more left by 24 would overflow a signed int.
std::uint32_t le32(const Frame& frame, std::size_t at) {
  return frame[at] | (frame[at + 1] << 8) | (frame[at + 2] << 16) | (static_cast<std::uint32_t>(frame[at + 3]) << 24);
}

// Timer counts round up, while the worker count is size / 1024 plus one for any nonempty file, so
// an exact multiple gets a trailing empty frame. For example, 2048 bytes give 2 timer and 3 worker
// frames, and 3133440 = 3060 * 1024 gives 3060 and 3061; an empty file gives none in either style.
TEST(FrameCountTest, TimerCeilsAndWorkerAlwaysEndsShort) {
  struct Case {
    std::size_t size;
    std::uint32_t timer;
    std::uint32_t worker;
  };
  // clang-format off
  const Case cases[] = {
      {0,       0,    0},
      {1,       1,    1},
      {1024,    1,    2},
      {1025,    2,    2},
      {1500,    2,    2},
      {2048,    2,    3},
      {3133440, 3060, 3061},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    EXPECT_EQ(FrameCount(FrameStyle::kTimer, c.size), c.timer);
    EXPECT_EQ(FrameCount(FrameStyle::kWorker, c.size), c.worker);
  }
}

// The covered field is the prefix the checksum sums. A timer frame sums all 1034 bytes whatever
// its length. A worker frame sums only header plus data, so 10 + 476 = 486 for the last frame of
// 1500, and just the 10 header bytes for an empty frame.
TEST(BuildFrameTest, HeaderFillAndChecksumCoverageOfEachStyle) {
  struct Case {
    const char* name;
    FrameStyle style;
    std::size_t fileSize;
    std::uint32_t index;
    std::size_t length;
    std::uint8_t fill;
    std::size_t covered;
  };
  // clang-format off
  const Case cases[] = {
      {"timer full frame",         FrameStyle::kTimer,  1500, 0, 1024, 0xFF, 1034},
      {"timer last frame of 1500", FrameStyle::kTimer,  1500, 1, 476,  0xFF, 1034},
      {"worker full frame",        FrameStyle::kWorker, 1500, 0, 1024, 0x00, 1034},
      {"worker last frame of 1500", FrameStyle::kWorker, 1500, 1, 476, 0x00, 486},
      {"worker empty last frame",  FrameStyle::kWorker, 1024, 1, 0,    0x00, 10},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes file = PatternFile(c.fileSize);
    const Frame frame = BuildFrame(c.style, file, c.index);
    EXPECT_TRUE(std::equal(kFrameSignature.begin(), kFrameSignature.end(), frame.begin()));
    EXPECT_EQ(le32(frame, 4), c.index);
    EXPECT_EQ(le16(frame, 8), c.length);
    // Frame k holds file bytes from k * 1024; for index 1 of a 1500-byte file that is bytes 1024
    // to 1499.
    const auto data = std::span(file).subspan(c.index * 1024, c.length);
    EXPECT_TRUE(std::equal(data.begin(), data.end(), frame.begin() + 10));
    // Every byte from the end of the data up to offset 1034 is the style's fill, FF for timer and
    // 00 for worker; for a full frame the range is empty.
    EXPECT_TRUE(std::all_of(frame.begin() + 10 + static_cast<std::ptrdiff_t>(c.length), frame.begin() + 1034,
                            [&](std::uint8_t byte) { return byte == c.fill; }));
    EXPECT_EQ(le16(frame, 1034), ByteSum16(std::span(frame).first(c.covered)));
  }
}

TEST(BuildFrameTest, TimerChecksumIncludesTheFill) {
  // One data byte of 01: the FF fill of 1023 bytes is part of the sum.
  const Bytes file{0x01};
  const Frame timer = BuildFrame(FrameStyle::kTimer, file, 0);
  const Frame worker = BuildFrame(FrameStyle::kWorker, file, 0);
  const std::uint16_t header = 0xDD + 0xCC + 0xBB + 0xAA + 0x01;
  // 1023 * 0xFF is 260865, so the cast keeps only the sum modulo 65536, the same wrap a 16-bit
  // checksum field has; the worker sum leaves the fill out.
  EXPECT_EQ(le16(timer, 1034), static_cast<std::uint16_t>(header + 0x01 + 1023 * 0xFF));
  EXPECT_EQ(le16(worker, 1034), static_cast<std::uint16_t>(header + 0x01));
}

TEST(CheckAckTest, EachFaultIsRecognised) {
  // Frame 2 of a 3000-byte file is the short last worker frame; each bad acknowledgement is the
  // good one from AckFor with one change, so only that change decides the fault.
  const Frame frame = BuildFrame(FrameStyle::kWorker, PatternFile(3000), 2);
  const Bytes good = AckFor(frame);
  Bytes otherFrame = good;
  otherFrame[4] ^= 0x01;
  Bytes badSum = good;
  badSum[10] ^= 0x01;
  struct Case {
    const char* name;
    Bytes received;
    AckFault fault;
  };
  // Fewer than the 12 bytes of an acknowledgement count as missing rather than as a mismatch, and
  // either status byte being nonzero is a status fault.
  const Case cases[] = {
      {"accepted", good, AckFault::kNone},
      {"nothing arrived", {}, AckFault::kMissing},
      {"eleven bytes", Bytes(good.begin(), good.begin() + 11), AckFault::kMissing},
      {"another frame's header", otherFrame, AckFault::kMismatch},
      {"status 01 00", AckFor(frame, 1), AckFault::kStatus},
      {"status 00 01", AckFor(frame, 0x100), AckFault::kStatus},
      {"wrong checksum", badSum, AckFault::kChecksum},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CheckAck(frame, c.received), c.fault);
  }
}

}  // namespace
}  // namespace vorn
