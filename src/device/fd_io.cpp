#include "device/fd_io.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "device/port_wait.h"

namespace vorn {

FdReadEnd ReadFdTimed(int fd, std::span<std::uint8_t> buffer, std::size_t& received, const ReadTiming& timing,
                      std::optional<std::uint8_t> endByte, Clock& clock) {
  received = 0;
  // Until the first byte the whole timeout may pass; after each byte only the quiet gap.
  auto deadline = PortClock::now() + std::chrono::milliseconds(timing.timeoutMs);
  while (received < buffer.size()) {
    pollfd descriptor{fd, POLLIN, 0};
    const int ready = PollUntil(descriptor, deadline, clock);
    if (ready < 0 && errno != EINTR) {
      return FdReadEnd::Failed;
    }
    if (ready == 0 || PortClock::now() >= deadline) {
      return FdReadEnd::Done;
    }
    if (ready < 0) {
      continue;
    }
    const ssize_t got = ::read(fd, buffer.data() + received, buffer.size() - received);
    if (got < 0) {
      // A descriptor that polls ready yet has nothing to read waits out its
      // deadline in the loop above instead of ending the read.
      if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) {
        continue;
      }
      return received > 0 ? FdReadEnd::Done : FdReadEnd::Failed;
    }
    if (got == 0) {
      return received > 0 ? FdReadEnd::Done : FdReadEnd::Closed;
    }
    const auto arrived = buffer.subspan(received, static_cast<std::size_t>(got));
    received += static_cast<std::size_t>(got);
    if (endByte && std::find(arrived.begin(), arrived.end(), *endByte) != arrived.end()) {
      return FdReadEnd::Done;
    }
    deadline = PortClock::now() + std::chrono::milliseconds(timing.quietGapMs);
  }
  return FdReadEnd::Done;
}

FdWriteEnd WriteFdAll(int fd, std::span<const std::uint8_t> bytes, std::size_t& sent, bool socket, Clock& clock) {
  sent = 0;
  while (sent < bytes.size()) {
    const std::size_t left = bytes.size() - sent;
    const ssize_t written =
        socket ? ::send(fd, bytes.data() + sent, left, MSG_NOSIGNAL) : ::write(fd, bytes.data() + sent, left);
    if (written > 0) {
      sent += static_cast<std::size_t>(written);
      continue;
    }
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd descriptor{fd, POLLOUT, 0};
      const int ready = PollFor(descriptor, kPortWriteStallTimeoutMs, clock);
      if (ready == 0) {
        return FdWriteEnd::Stalled;
      }
      // A wait that itself fails would otherwise spin on the full port.
      if (ready < 0 && errno != EINTR) {
        return FdWriteEnd::Failed;
      }
      continue;
    }
    if (written == 0) {
      errno = EIO;
    }
    return FdWriteEnd::Failed;
  }
  return FdWriteEnd::Done;
}

}  // namespace vorn
