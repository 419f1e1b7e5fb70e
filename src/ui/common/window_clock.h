#pragma once

#include "core/clock.h"

namespace vorn::ui {

// The clock of the desktop program. A wait on the window thread runs a local
// event loop, so the windows keep painting (and a progress line can move)
// while the protocol waits for a printer; the operator's input (mouse, keys,
// wheel, shortcuts, close requests) is discarded for the wait, so no second
// action can start inside the first, neither during the wait nor after it.
// Waits on any other thread simply sleep.
class WindowClock : public Clock {
 public:
  WallTime now() const override;
  void sleepMs(int milliseconds) override;
  // Delivers what is pending except the operator's input, which is discarded.
  void keepAlive() override;
};

}  // namespace vorn::ui
