/*
 * Two clocks: the real one blocks the thread, and the virtual one records every requested sleep
 * but moves its time only by positive amounts.
 */
#include "core/clock.h"

#include <thread>

namespace vorn {

WallTime RealClock::now() const { return std::chrono::system_clock::now(); }

void RealClock::sleepMs(int milliseconds) {
  // Zero or negative waits return at once.
  if (milliseconds > 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }
}

VirtualClock::VirtualClock(WallTime start) : now_(start) {}

void VirtualClock::sleepMs(int milliseconds) {
  sleeps_.push_back(milliseconds);
  if (milliseconds > 0) {
    now_ += std::chrono::milliseconds(milliseconds);
  }
}

}  // namespace vorn
