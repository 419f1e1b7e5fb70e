/*
 * Checks AnswerSchedule, which holds answers made of timed parts and releases their bytes once
 * each part is due. The case shows that a part's delay counts from the release of the part before
 * it (50 then 100 gives 150). A later answer also queues behind an earlier one, so 'd', added with
 * no delay at 10 ms, only leaves together with 'c' at 150 ms. clear drops everything still
 * waiting.
 */
#include "sim/answer_schedule.h"

#include <gtest/gtest.h>

namespace vorn::sim {
namespace {

using std::chrono::milliseconds;

TEST(SimAnswerSchedule, ReleasesPartsWhenDueAndInOrder) {
  const AnswerSchedule::TimePoint start{};
  AnswerSchedule schedule;
  EXPECT_EQ(schedule.nextDue(), std::nullopt);

  schedule.add(ScheduledAnswer{{{{'a', 'b'}, 50}, {{'c'}, 100}}}, start);
  // Answered at once, but it may not overtake the split answer before it.
  schedule.add(ScheduledAnswer{{{{'d'}, 0}}}, start + milliseconds(10));

  EXPECT_EQ(schedule.nextDue(), start + milliseconds(50));
  EXPECT_EQ(schedule.takeDue(start + milliseconds(49)), Bytes{});
  EXPECT_EQ(schedule.takeDue(start + milliseconds(50)), (Bytes{'a', 'b'}));
  EXPECT_EQ(schedule.nextDue(), start + milliseconds(150));
  EXPECT_EQ(schedule.takeDue(start + milliseconds(149)), Bytes{});
  EXPECT_EQ(schedule.takeDue(start + milliseconds(150)), (Bytes{'c', 'd'}));
  EXPECT_EQ(schedule.nextDue(), std::nullopt);
}

TEST(SimAnswerSchedule, ClearForgetsWhatWasWaiting) {
  AnswerSchedule schedule;
  schedule.add(ScheduledAnswer{{{{'x'}, 0}}}, {});
  schedule.clear();
  EXPECT_EQ(schedule.takeDue(AnswerSchedule::TimePoint{} + milliseconds(1)), Bytes{});
}

}  // namespace
}  // namespace vorn::sim
