/*
 * Lays out the frames that carry a file to the printer and judges the 12-byte acknowledgements.
 * FrameCount and FrameDataLength fix how many frames a file takes and what each carries.
 * BuildFrame fills in the header, the data and a checksum according to the sender's style.
 * CheckAck compares an acknowledgement with the frame it answers.
 */
#include "transfer/frame.h"

#include <algorithm>

#include "core/bytes.h"

namespace vorn {

namespace {

// Acknowledgement layout: bytes 0 to 7 echo the frame's signature and index, 8 and 9 hold the
// status, and 10 and 11 the checksum.
constexpr std::size_t kAckStatusAt = 8;
constexpr std::size_t kAckChecksumAt = 10;
constexpr std::size_t kRepeatedHeader = 8;

void putLittleEndian(std::span<std::uint8_t> target, std::uint32_t value) {
  for (std::uint8_t& byte : target) {
    byte = static_cast<std::uint8_t>(value & 0xFF);
    value >>= 8;
  }
}

std::uint16_t littleEndian16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

}  // namespace

std::uint32_t FrameCount(FrameStyle style, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  const std::size_t whole = size / kFrameDataSize;
  // For 2048 bytes the worker style gives 3 frames, the last carrying 0 bytes, while the timer
  // style gives 2; for 1000 bytes both give 1.
  if (style == FrameStyle::kWorker) {
    return static_cast<std::uint32_t>(whole + 1);
  }
  return static_cast<std::uint32_t>(whole + (size % kFrameDataSize != 0 ? 1 : 0));
}

std::size_t FrameDataLength(std::size_t fileSize, std::uint32_t index) {
  const std::size_t offset = static_cast<std::size_t>(index) * kFrameDataSize;
  // An index at or past the end gives 0, so a file of 2048 bytes puts 0 bytes in frame 2.
  return offset >= fileSize ? 0 : std::min(kFrameDataSize, fileSize - offset);
}

Frame BuildFrame(FrameStyle style, std::span<const std::uint8_t> file, std::uint32_t index) {
  Frame frame;
  // Data bytes beyond n keep this fill, and in the timer style they count towards the checksum.
  frame.fill(style == FrameStyle::kTimer ? 0xFF : 0x00);
  const std::size_t length = FrameDataLength(file.size(), index);
  std::copy(kFrameSignature.begin(), kFrameSignature.end(), frame.begin());
  putLittleEndian(std::span(frame).subspan(4, 4), index);
  putLittleEndian(std::span(frame).subspan(8, 2), static_cast<std::uint32_t>(length));
  // Clamping the start keeps an index past the end at an empty subspan instead of out of range.
  const auto data = file.subspan(std::min(file.size(), static_cast<std::size_t>(index) * kFrameDataSize), length);
  std::copy(data.begin(), data.end(), frame.begin() + kFrameHeaderSize);
  // The timer style sums bytes 0 to 1033, fill included; the worker style sums only 10 + n bytes.
  const std::size_t covered = style == FrameStyle::kTimer ? kFrameChecksumAt : kFrameHeaderSize + length;
  putLittleEndian(std::span(frame).subspan(kFrameChecksumAt, 2), ByteSum16(std::span(frame).first(covered)));
  return frame;
}

AckFault CheckAck(std::span<const std::uint8_t, kFrameSize> frame, std::span<const std::uint8_t> received) {
  // Any length other than 12, more as well as fewer, counts as missing.
  if (received.size() != kAckSize) {
    return AckFault::kMissing;
  }
  // Only the signature and the index are compared; the frame's length field is not echoed.
  if (!std::equal(frame.begin(), frame.begin() + kRepeatedHeader, received.begin())) {
    return AckFault::kMismatch;
  }
  if (littleEndian16(received, kAckStatusAt) != 0) {
    return AckFault::kStatus;
  }
  if (littleEndian16(received, kAckChecksumAt) != ByteSum16(received.first(kAckChecksumAt))) {
    return AckFault::kChecksum;
  }
  return AckFault::kNone;
}

}  // namespace vorn
