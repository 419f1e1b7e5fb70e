#pragma once

#include <chrono>

#include "core/clock.h"
#include "ui/common/window_clock.h"

namespace vorn::test {

// The desktop program's window clock with its time running kScale times as
// fast: a wait still runs the window's event loop and drops the operator's
// input, as in the program, but for a tenth of the real time, and now() moves
// on to match. For the window tests whose printer exchanges add up to many
// fixed waits; the port reads keep their real time limits.
class ScaledWindowClock : public ui::WindowClock {
 public:
  static constexpr int kScale = 10;

  WallTime now() const override { return start_ + (WindowClock::now() - start_) * kScale; }
  void sleepMs(int milliseconds) override {
    WindowClock::sleepMs(milliseconds <= 0 ? milliseconds : (milliseconds + kScale - 1) / kScale);
  }

 private:
  WallTime start_ = WindowClock::now();
};

}  // namespace vorn::test
