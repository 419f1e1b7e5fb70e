/*
 * Waits on one descriptor in slices of at most kPortWaitSliceMs, calling clock.keepAlive between
 * slices, until it is ready, fails or the deadline passes.
 */
#include "device/port_wait.h"

#include <algorithm>
#include <chrono>

namespace vorn {

int PollUntil(pollfd& descriptor, PortClock::time_point deadline, Clock& clock) {
  for (;;) {
    const int ready = ::poll(&descriptor, 1, std::min(MillisecondsUntil(deadline), kPortWaitSliceMs));
    // With a 50 ms deadline the slices are 20, 20 and 10 ms. A negative result, EINTR included,
    // returns at once without a keepAlive.
    if (ready != 0 || PortClock::now() >= deadline) {
      return ready;
    }
    clock.keepAlive();
  }
}

int PollFor(pollfd& descriptor, int timeoutMs, Clock& clock) {
  return PollUntil(descriptor, PortClock::now() + std::chrono::milliseconds(timeoutMs), clock);
}

}  // namespace vorn
