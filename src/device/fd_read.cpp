/*
 * Reads a non-blocking descriptor with poll. The first byte may take up to the whole timeout,
 * counted from the start. After each chunk, the next poll waits only the quiet gap, so a reply
 * ends once the line goes silent.
 */
#include "device/fd_read.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace vorn {

namespace {

using SteadyClock = std::chrono::steady_clock;

int millisecondsUntil(SteadyClock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
  // Clamped at 0, since poll treats a negative timeout as waiting forever.
  return static_cast<int>(std::max<long long>(left, 0));
}

}  // namespace

FdReadEnd ReadFdTimed(int fd, std::span<std::uint8_t> buffer, std::size_t& received, const ReadTiming& timing,
                      std::optional<std::uint8_t> endByte) {
  received = 0;
  const auto firstByteDeadline = SteadyClock::now() + std::chrono::milliseconds(timing.timeoutMs);
  while (received < buffer.size()) {
    // For example, with a 1000 ms timeout and a 50 ms gap, bytes at 300 ms and 330 ms end the read
    // at about 380 ms.
    const int wait = received == 0 ? millisecondsUntil(firstByteDeadline) : timing.quietGapMs;
    pollfd descriptor{fd, POLLIN, 0};
    const int ready = ::poll(&descriptor, 1, wait);
    if (ready < 0) {
      if (errno == EINTR) {
        continue;
      }
      return FdReadEnd::Failed;
    }
    if (ready == 0) {
      return FdReadEnd::Done;
    }
    const ssize_t got = ::read(fd, buffer.data() + received, buffer.size() - received);
    if (got < 0) {
      if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) {
        continue;
      }
      // Bytes already read are kept and reported as Done rather than lost to a late error.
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
  }
  return FdReadEnd::Done;
}

}  // namespace vorn
