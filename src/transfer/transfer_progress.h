#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "core/clock.h"

namespace vorn {

// Where a transfer stands. A frame carries one kilobyte of the file, so the
// kilobytes sent are the frames sent, as the dialogs show them.
struct TransferProgress {
  std::uint32_t framesSent = 0;
  std::uint32_t frameCount = 0;
  std::uint64_t kilobytesSent = 0;
  // Kilobytes per second since the start; 0 until time has passed.
  double kilobytesPerSecond = 0;
  // At the rate so far; unknown until a frame has been sent in measurable time.
  std::optional<std::chrono::milliseconds> timeLeft;

  friend bool operator==(const TransferProgress&, const TransferProgress&) = default;
};

// Progress figures from the clock: started when the first frame goes out.
class ProgressMeter {
 public:
  void start(WallTime now, std::uint32_t frameCount);
  [[nodiscard]] TransferProgress at(std::uint32_t framesSent, WallTime now) const;

 private:
  WallTime started_{};
  std::uint32_t frameCount_ = 0;
};

// Progress is shown at most every 20 ms, and always once the last frame is sent.
inline constexpr std::chrono::milliseconds kProgressInterval{20};

class ProgressThrottle {
 public:
  [[nodiscard]] bool due(WallTime now, bool last);

 private:
  std::optional<WallTime> lastShown_;
};

}  // namespace vorn
