#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace vorn {

// A file travels in frames of 1036 bytes, numbers little-endian: the signature
// DD CC BB AA, the frame index (4 bytes), the number n of file bytes it carries
// (2 bytes), a data area of 1024 bytes, and a 16-bit additive checksum at 1034.
// The printer answers each frame with a 12-byte acknowledgement.
inline constexpr std::size_t kFrameDataSize = 1024;
inline constexpr std::size_t kFrameHeaderSize = 10;
inline constexpr std::size_t kFrameChecksumAt = kFrameHeaderSize + kFrameDataSize;
inline constexpr std::size_t kFrameSize = kFrameChecksumAt + 2;
inline constexpr std::size_t kAckSize = 12;
inline constexpr std::array<std::uint8_t, 4> kFrameSignature = {0xDD, 0xCC, 0xBB, 0xAA};

using Frame = std::array<std::uint8_t, kFrameSize>;

// The two senders build their frames and count them differently.
enum class FrameStyle {
  // Window-timer sender (font libraries): FF fill, checksum over bytes 0 to
  // 1033, ceil(S / 1024) frames.
  kTimer,
  // Worker-thread sender (files, fonts): 00 fill, checksum over the header and
  // the n data bytes only, floor(S / 1024) + 1 frames, so the last frame always
  // carries fewer than 1024 bytes.
  kWorker,
};

// Frames for a file of `size` bytes; 0 for an empty file in both styles.
[[nodiscard]] std::uint32_t FrameCount(FrameStyle style, std::size_t size);

// The file bytes frame `index` carries: the smaller of 1024 and what is left.
[[nodiscard]] std::size_t FrameDataLength(std::size_t fileSize, std::uint32_t index);

// Frame `index` of `file`.
[[nodiscard]] Frame BuildFrame(FrameStyle style, std::span<const std::uint8_t> file, std::uint32_t index);

// Why an acknowledgement does not accept its frame.
enum class AckFault {
  kNone,
  // Fewer than 12 bytes arrived.
  kMissing,
  // Bytes 0 to 7 do not repeat the frame's.
  kMismatch,
  // The status is not 00 00.
  kStatus,
  // Bytes 10 and 11 are not the sum of bytes 0 to 9.
  kChecksum,
};

// The verdict on what arrived for `frame`. Once 12 bytes are there, the status
// and the checksum are always checked, also when the last read of the
// acknowledgement reported a failure: a read can fail after all 12 bytes have
// arrived (the line dropped just afterwards), and skipping the two checks then
// would count a frame the printer rejected as accepted, so the stored file
// would be missing that frame while the dialog reports success.
[[nodiscard]] AckFault CheckAck(std::span<const std::uint8_t, kFrameSize> frame,
                                std::span<const std::uint8_t> received);

}  // namespace vorn
