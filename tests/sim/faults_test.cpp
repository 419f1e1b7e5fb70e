#include "sim/faults.h"

#include <gtest/gtest.h>

namespace vorn::sim {
namespace {

struct OptionCase {
  const char* option;
  bool known;
  SimFaults expected;
};

SimFaults with(bool noAnswer, bool split, int delayMs, std::optional<std::size_t> disconnectAfter) {
  SimFaults faults;
  faults.noAnswer = noAnswer;
  faults.splitAnswer = split;
  faults.delayMs = delayMs;
  faults.disconnectAfter = disconnectAfter;
  return faults;
}

TEST(SimAddFault, ReadsEachFaultAndRefusesEverythingElse) {
  const OptionCase cases[] = {
      {"no-answer", true, with(true, false, 0, {})},
      {"split-answer", true, with(false, true, 0, {})},
      {"delay=300", true, with(false, false, 300, {})},
      {"delay=0", true, with(false, false, 0, {})},
      {"disconnect-after=12", true, with(false, false, 0, 12)},
      {"disconnect-after=0", true, with(false, false, 0, 0)},
      {"delay", false, {}},
      {"delay=", false, {}},
      {"delay=-5", false, {}},
      {"delay=5ms", false, {}},
      {"delayed=5", false, {}},
      {"disconnect-after=x", false, {}},
      {"No-Answer", false, {}},
      {"", false, {}},
  };
  for (const auto& c : cases) {
    SimFaults faults;
    EXPECT_EQ(AddFault(faults, c.option), c.known) << c.option;
    EXPECT_EQ(faults, c.expected) << c.option;
  }
}

TEST(SimAddFault, FaultsAddUp) {
  SimFaults faults;
  for (const char* option : {"split-answer", "delay=20", "disconnect-after=7"}) {
    ASSERT_TRUE(AddFault(faults, option));
  }
  EXPECT_EQ(faults, with(false, true, 20, 7));
}

TEST(SimScheduleAnswer, SplitsAnswersOfTwoBytesOrMoreInTheMiddle) {
  const SimFaults split = with(false, true, 15, {});
  EXPECT_EQ(ScheduleAnswer({1}, split), (ScheduledAnswer{{{{1}, 15}}}));
  EXPECT_EQ(ScheduleAnswer({1, 2, 7}, split), (ScheduledAnswer{{{{1}, 15}, {{2, 7}, kSplitGapMs}}}));
  EXPECT_EQ(ScheduleAnswer({1, 2, 7, 0}, split), (ScheduledAnswer{{{{1, 2}, 15}, {{7, 0}, kSplitGapMs}}}));
  EXPECT_EQ(ScheduleAnswer({1, 2, 7}, with(true, true, 15, {})), std::nullopt);
}

}  // namespace
}  // namespace vorn::sim
