/*
 * Reads the header fields of a 1036-byte transfer frame, checks its 16-bit byte sum and builds the
 * 12-byte acknowledgement that is sent back. FrameChecksumFits rereads the count through
 * ReadFileFrame. FrameAcknowledgement copies the frame's signature and index, so each answer names
 * the frame it belongs to.
 */
#include "sim/file_frame.h"

#include <algorithm>
#include <numeric>

namespace vorn::sim {

namespace {

std::uint16_t littleEndian16(std::span<const std::uint8_t> bytes) {
  return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

// Sums in an unsigned int and keeps only the low 16 bits, so bytes adding up to 70000 give 70000 -
// 65536 = 4464.
std::uint16_t byteSum(std::span<const std::uint8_t> bytes) {
  return static_cast<std::uint16_t>(std::accumulate(bytes.begin(), bytes.end(), 0u));
}

}  // namespace

FileFrame ReadFileFrame(std::span<const std::uint8_t> frame) {
  FileFrame read;
  read.index = static_cast<std::uint32_t>(frame[4] | (frame[5] << 8) | (frame[6] << 16)) |
               (static_cast<std::uint32_t>(frame[7]) << 24);
  read.count = littleEndian16(frame.subspan(8, 2));
  // A count over 1024 would reach past the data area, so data stays empty; FileReceiver::take
  // refuses such a frame as BadLength.
  if (read.count <= kFileFrameData) {
    read.data = frame.subspan(kFileFrameHeader, read.count);
  }
  return read;
}

bool FrameChecksumFits(std::span<const std::uint8_t> frame) {
  const std::uint16_t sent = littleEndian16(frame.subspan(kFileFrameChecksumAt, 2));
  // The count is clamped so the second sum never runs past the data area; that sum covers the
  // header and the file bytes only.
  const std::size_t count = std::min<std::size_t>(ReadFileFrame(frame).count, kFileFrameData);
  return sent == byteSum(frame.first(kFileFrameChecksumAt)) || sent == byteSum(frame.first(kFileFrameHeader + count));
}

Bytes FrameAcknowledgement(std::span<const std::uint8_t> frame, FrameStatus status) {
  Bytes acknowledgement(frame.begin(), frame.begin() + 8);
  const auto word = static_cast<std::uint16_t>(status);
  acknowledgement.push_back(static_cast<std::uint8_t>(word));
  acknowledgement.push_back(static_cast<std::uint8_t>(word >> 8));
  // The status word goes in low byte first, so NoRoom adds 04 00; the sum then covers those 10
  // bytes.
  const std::uint16_t sum = byteSum(acknowledgement);
  acknowledgement.push_back(static_cast<std::uint8_t>(sum));
  acknowledgement.push_back(static_cast<std::uint8_t>(sum >> 8));
  return acknowledgement;
}

const char* FrameStatusReason(FrameStatus status) {
  switch (status) {
    case FrameStatus::Accepted:
      return "";
    case FrameStatus::BadChecksum:
      return "checksum";
    case FrameStatus::WrongIndex:
      return "index";
    case FrameStatus::NotAnnounced:
      return "not announced";
    case FrameStatus::NoRoom:
      return "no room";
    case FrameStatus::BadLength:
      return "length";
  }
  // Reached only for a status value that matches no enumerator.
  return "";
}

}  // namespace vorn::sim
