#pragma once

#include <chrono>
#include <deque>
#include <optional>

#include "core/bytes.h"
#include "sim/faults.h"

namespace vorn::sim {

// The answers a real front end still has to send, each part with the time it
// is due. Parts leave in the order the answers were given, so a delayed answer
// also holds back the ones after it.
class AnswerSchedule {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  // Plans an answer to a command that arrived at `arrived`.
  void add(const ScheduledAnswer& answer, TimePoint arrived);
  // The bytes of every part due by `now`, in order.
  Bytes takeDue(TimePoint now);
  // When the next part is due; nothing when none is waiting.
  std::optional<TimePoint> nextDue() const;
  void clear() { parts_.clear(); }

 private:
  struct TimedPart {
    TimePoint due;
    Bytes bytes;
  };
  std::deque<TimedPart> parts_;
};

}  // namespace vorn::sim
