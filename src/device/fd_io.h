#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "core/clock.h"
#include "device/transport.h"

namespace vorn {

// Timed reads and full writes of the non-blocking descriptors of the ports.

// How a timed read of a file descriptor ended.
enum class [[nodiscard]] FdReadEnd{
    Done,    // the buffer is full, the end byte came, the line went quiet or nothing came in time
    Closed,  // the other side closed (end of file) before anything arrived
    Failed,  // the descriptor failed; errno tells why
};

// Reads a non-blocking descriptor with the port read timing: returns as soon
// as bytes have arrived and the line has then been quiet for the quiet gap, the
// buffer is full or the end byte arrived; with nothing arriving it gives 0
// bytes after the timeout. The waits go through `clock` in short slices (see
// PollUntil), which leaves the timing as it is.
FdReadEnd ReadFdTimed(int fd, std::span<std::uint8_t> buffer, std::size_t& received, const ReadTiming& timing,
                      std::optional<std::uint8_t> endByte, Clock& clock);

// How writing all bytes to a descriptor ended.
enum class [[nodiscard]] FdWriteEnd{
    Done,     // every byte was taken
    Stalled,  // the descriptor took nothing for the stall timeout
    Failed,   // the descriptor failed; errno tells why
};

// Writes every byte to a non-blocking descriptor, waiting while it is full;
// `sent` counts the bytes taken, also when the write ends early. Sockets are
// written with send() so a closed connection fails instead of raising SIGPIPE.
// The waits go through `clock` in short slices.
FdWriteEnd WriteFdAll(int fd, std::span<const std::uint8_t> bytes, std::size_t& sent, bool socket, Clock& clock);

}  // namespace vorn
