#pragma once

#include <poll.h>

#include "core/clock.h"
#include "device/port_deadline.h"

namespace vorn {

// The longest a port waits in the system at a time: between these slices the
// clock keeps the window alive (Clock::keepAlive), short enough that the
// window never looks frozen while a printer is slow to answer.
inline constexpr int kPortWaitSliceMs = 20;

// poll() on one descriptor until it is ready or `deadline` has passed, in
// slices of at most kPortWaitSliceMs with the clock kept alive between them.
// Returns what poll() returned for the last slice: > 0 ready, 0 the deadline
// passed, < 0 failed (errno tells why; EINTR included).
[[nodiscard]] int PollUntil(pollfd& descriptor, PortClock::time_point deadline, Clock& clock);

// The same for a wait of `timeoutMs` from now.
[[nodiscard]] int PollFor(pollfd& descriptor, int timeoutMs, Clock& clock);

}  // namespace vorn
