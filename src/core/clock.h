#pragma once

#include <chrono>
#include <vector>

namespace vorn {

using WallTime = std::chrono::system_clock::time_point;

// Every wait of the program goes through a clock, so tests can run the fixed
// protocol waits instantly and still check that each one was honoured.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual WallTime now() const = 0;
  virtual void sleepMs(int milliseconds) = 0;
  // Called between the short slices of a wait that blocks in the system (a
  // port read, a connect, a name look-up), so a clock that serves a window can
  // let it repaint; the plain clocks do nothing.
  virtual void keepAlive() {}
};

// The machine's clock; sleeps block the calling thread.
class RealClock : public Clock {
 public:
  WallTime now() const override;
  void sleepMs(int milliseconds) override;
};

// A clock that only moves when told: a sleep advances it at once and is recorded.
class VirtualClock : public Clock {
 public:
  explicit VirtualClock(WallTime start = WallTime{} + std::chrono::hours(24 * 365 * 56));

  WallTime now() const override { return now_; }
  void sleepMs(int milliseconds) override;

  void advance(std::chrono::milliseconds step) { now_ += step; }
  void set(WallTime time) { now_ = time; }
  // Every sleep in the order it was asked for.
  const std::vector<int>& sleeps() const { return sleeps_; }
  void clearSleeps() { sleeps_.clear(); }

 private:
  WallTime now_;
  std::vector<int> sleeps_;
};

}  // namespace vorn
