#pragma once

#include <algorithm>
#include <chrono>

namespace vorn {

// The ports time their reads on the steady clock, which a change of the
// system time does not move.
using PortClock = std::chrono::steady_clock;

// What is left of the time until `deadline`, in whole milliseconds, 0 when it has passed.
[[nodiscard]] inline int MillisecondsUntil(PortClock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - PortClock::now()).count();
  return static_cast<int>(std::max<long long>(left, 0));
}

}  // namespace vorn
