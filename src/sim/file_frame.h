#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "core/bytes.h"

namespace vorn::sim {

// A frame of a file transfer, as the printer receives it after a download
// announcement: signature DD CC BB AA, frame index (4 bytes), count n of file
// bytes (2 bytes), a 1024-byte data area, the 16-bit byte sum (2 bytes); all
// numbers low byte first.
inline constexpr std::size_t kFileFrameSize = 1036;
inline constexpr std::size_t kFileFrameHeader = 10;
inline constexpr std::size_t kFileFrameData = 1024;
inline constexpr std::size_t kFileFrameChecksumAt = kFileFrameHeader + kFileFrameData;
inline constexpr std::size_t kAcknowledgementSize = 12;

// The status word of an acknowledgement: 0 when the frame was taken.
enum class FrameStatus : std::uint16_t {
  Accepted = 0,
  BadChecksum = 1,
  WrongIndex = 2,
  NotAnnounced = 3,
  NoRoom = 4,
  BadLength = 5,
};

struct FileFrame {
  std::uint32_t index = 0;
  std::uint16_t count = 0;
  // The n file bytes; empty when n is more than the data area holds.
  std::span<const std::uint8_t> data;
};

// The header fields and file bytes of a whole frame (kFileFrameSize bytes
// beginning with the signature).
FileFrame ReadFileFrame(std::span<const std::uint8_t> frame);

// True when the frame's checksum fits its bytes. Senders differ in what they
// cover: the header and the whole data area (fill included), or the header
// and the n file bytes only. Either is taken, since the fill carries no file
// byte and a frame that fits one of them arrived with its file bytes intact.
[[nodiscard]] bool FrameChecksumFits(std::span<const std::uint8_t> frame);

// The 12-byte acknowledgement of a frame: its first 8 bytes, the status, and
// the byte sum of those 10 bytes.
Bytes FrameAcknowledgement(std::span<const std::uint8_t> frame, FrameStatus status);

// The text a journal gives a refusal: "checksum", "index", "not announced",
// "no room", "length"; empty for an accepted frame.
const char* FrameStatusReason(FrameStatus status);

}  // namespace vorn::sim
