#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "device/transport.h"

namespace vorn {

// How a timed read of a file descriptor ended.
enum class FdReadEnd {
  Done,     // the buffer is full, the end byte came, the line went quiet or nothing came in time
  Closed,   // the other side closed (end of file) before anything arrived
  Failed,   // the descriptor failed; errno tells why
};

// Reads a non-blocking descriptor with the port read timing: returns as soon
// as bytes have arrived and the line has then been quiet for the quiet gap, the
// buffer is full or the end byte arrived; with nothing arriving it gives 0
// bytes after the timeout.
FdReadEnd ReadFdTimed(int fd, std::span<std::uint8_t> buffer, std::size_t& received, const ReadTiming& timing,
                      std::optional<std::uint8_t> endByte);

}  // namespace vorn
