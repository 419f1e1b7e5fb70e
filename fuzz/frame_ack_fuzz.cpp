// Checks arbitrary bytes as the acknowledgement of a frame built from the same
// bytes: only 12 bytes that repeat the frame's header, carry status 00 00 and
// sum correctly pass. The frames themselves always carry their data length
// and a checksum over the bytes their sender's style covers.

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/bytes.h"
#include "fuzz_require.h"
#include "transfer/frame.h"

using vorn::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> input(data, size);
  const vorn::FrameStyle style = size > 0 && (data[0] & 1) ? vorn::FrameStyle::kTimer : vorn::FrameStyle::kWorker;
  const std::uint32_t index = size > 1 ? data[1] % 3 : 0;
  const vorn::Frame frame = vorn::BuildFrame(style, input, index);

  const std::size_t length = vorn::FrameDataLength(size, index);
  Require(length <= vorn::kFrameDataSize && (frame[8] | (frame[9] << 8)) == static_cast<int>(length));
  const std::size_t covered =
      style == vorn::FrameStyle::kTimer ? vorn::kFrameChecksumAt : vorn::kFrameHeaderSize + length;
  const std::uint16_t sum = vorn::ByteSum16(std::span(frame).first(covered));
  Require(frame[vorn::kFrameChecksumAt] == (sum & 0xFF) && frame[vorn::kFrameChecksumAt + 1] == (sum >> 8));

  // The acknowledgement: the input from its third byte on.
  const auto received = input.subspan(std::min<std::size_t>(size, 2));
  if (vorn::CheckAck(frame, received) != vorn::AckFault::kNone) {
    return 0;
  }
  Require(received.size() == vorn::kAckSize && received[8] == 0 && received[9] == 0);
  for (std::size_t i = 0; i < 8; ++i) {
    Require(received[i] == frame[i]);
  }
  const std::uint16_t ackSum = vorn::ByteSum16(received.first(10));
  Require(received[10] == (ackSum & 0xFF) && received[11] == (ackSum >> 8));
  return 0;
}
