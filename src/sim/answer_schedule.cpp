/*
 * Queues answer parts by the absolute time each is due. add turns each part's delay into a due
 * time, takeDue drains every part that is due, and nextDue tells the caller when to call takeDue
 * next.
 */
#include "sim/answer_schedule.h"

#include <algorithm>

namespace vorn::sim {

void AnswerSchedule::add(const ScheduledAnswer& answer, TimePoint arrived) {
  TimePoint due = arrived;
  for (const auto& part : answer.parts) {
    due += std::chrono::milliseconds(part.delayMs);
    if (!parts_.empty()) {
      // Delays add up from the previous part, and the clamp keeps the deque sorted by due time.
      // This lets takeDue stop at the first part that is not yet due.
      due = std::max(due, parts_.back().due);
    }
    parts_.push_back({due, part.bytes});
  }
}

Bytes AnswerSchedule::takeDue(TimePoint now) {
  Bytes due;
  while (!parts_.empty() && parts_.front().due <= now) {
    due.insert(due.end(), parts_.front().bytes.begin(), parts_.front().bytes.end());
    parts_.pop_front();
  }
  return due;
}

std::optional<AnswerSchedule::TimePoint> AnswerSchedule::nextDue() const {
  if (parts_.empty()) {
    return std::nullopt;
  }
  return parts_.front().due;
}

}  // namespace vorn::sim
