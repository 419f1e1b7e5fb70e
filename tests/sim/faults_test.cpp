/*
 * Checks AddFault, which parses one fault option into SimFaults and reports whether it knew the
 * option. Also checks ScheduleAnswer, which turns an answer's bytes into timed parts under those
 * faults. The helpers build the SimFaults expected for each family of options, and every row
 * starts from default SimFaults so each option is compared on its own. The tables also fix how
 * values must be spelled and how a shortened answer combines with a split.
 */
#include "sim/faults.h"

#include <gtest/gtest.h>

namespace vorn::sim {
namespace {

struct OptionCase {
  const char* option;
  bool known;
  SimFaults expected;
};

// Expected faults for the four basic options; every other field stays at its default.
SimFaults with(bool noAnswer, bool split, int delayMs, std::optional<std::size_t> disconnectAfter) {
  SimFaults faults;
  faults.noAnswer = noAnswer;
  faults.splitAnswer = split;
  faults.delayMs = delayMs;
  faults.disconnectAfter = disconnectAfter;
  return faults;
}

SimFaults splitAt(std::size_t at) {
  SimFaults faults;
  faults.splitAnswer = true;
  faults.splitAt = at;
  return faults;
}

SimFaults shortAt(std::size_t at) {
  SimFaults faults;
  faults.shortAnswer = true;
  faults.shortAt = at;
  return faults;
}

SimFaults block(bool wrongChecksum, bool wrongMarker) {
  SimFaults faults;
  faults.wrongChecksum = wrongChecksum;
  faults.wrongMarker = wrongMarker;
  return faults;
}

// Each optional names the frame from which the fault applies. An empty optional means the fault is
// off.
SimFaults frames(std::optional<std::uint32_t> status, std::optional<std::uint32_t> checksum,
                 std::optional<std::uint32_t> noAck) {
  SimFaults faults;
  faults.ackStatusFrame = status;
  faults.ackChecksumFrame = checksum;
  faults.noAckFrom = noAck;
  return faults;
}

SimFaults firmware(std::optional<std::uint32_t> badCrc, std::optional<std::uint32_t> noAck,
                   std::optional<std::uint32_t> section, bool sizeZero) {
  SimFaults faults;
  faults.otaBadCrcPacket = badCrc;
  faults.otaNoAckFrom = noAck;
  faults.sectionCrcSection = section;
  faults.packetSizeZero = sizeZero;
  return faults;
}

TEST(SimAddFault, ReadsEachFaultAndRefusesEverythingElse) {
  // From the rows: for ack-status, ack-checksum, no-ack, short-answer and ota-bad-crc, a bare name
  // stores 0. Plain flags refuse any "=value". Values must be plain non-negative decimal,
  // split-answer refuses 0, and names are case-sensitive.
  const OptionCase cases[] = {
      {"no-answer", true, with(true, false, 0, {})},
      {"split-answer", true, with(false, true, 0, {})},
      {"delay=300", true, with(false, false, 300, {})},
      {"delay=0", true, with(false, false, 0, {})},
      {"disconnect-after=12", true, with(false, false, 0, 12)},
      {"disconnect-after=0", true, with(false, false, 0, 0)},
      {"split-answer=200", true, splitAt(200)},
      {"short-answer", true, shortAt(0)},
      {"short-answer=200", true, shortAt(200)},
      {"wrong-checksum", true, block(true, false)},
      {"wrong-marker", true, block(false, true)},
      {"ack-status", true, frames(0, {}, {})},
      {"ack-status=3", true, frames(3, {}, {})},
      {"ack-checksum", true, frames({}, 0, {})},
      {"ack-checksum=2", true, frames({}, 2, {})},
      {"no-ack", true, frames({}, {}, 0)},
      {"no-ack=5", true, frames({}, {}, 5)},
      {"ota-bad-crc", true, firmware(0, {}, {}, false)},
      {"ota-bad-crc=4", true, firmware(4, {}, {}, false)},
      {"ota-no-ack=2", true, firmware({}, 2, {}, false)},
      {"section-crc=1", true, firmware({}, {}, 1, false)},
      {"pack-length-zero", true, firmware({}, {}, {}, true)},
      {"pack-length-zero=1", false, {}},
      {"section-crc=x", false, {}},
      {"ack-status=", false, {}},
      {"ack-checksum=-1", false, {}},
      {"no-ack=one", false, {}},
      {"split-answer=0", false, {}},
      {"split-answer=", false, {}},
      {"short-answer=x", false, {}},
      {"wrong-checksum=1", false, {}},
      {"delay", false, {}},
      {"delay=", false, {}},
      {"delay=-5", false, {}},
      {"delay=5ms", false, {}},
      {"delayed=5", false, {}},
      {"disconnect-after=x", false, {}},
      {"No-Answer", false, {}},
      {"", false, {}},
  };
  // A refused option must leave faults equal to the default, which is the expected value in every
  // false row.
  for (const auto& c : cases) {
    SimFaults faults;
    EXPECT_EQ(AddFault(faults, c.option), c.known) << c.option;
    EXPECT_EQ(faults, c.expected) << c.option;
  }
}

// Options add to the same struct rather than replacing one another.
TEST(SimAddFault, FaultsAddUp) {
  SimFaults faults;
  for (const char* option : {"split-answer", "delay=20", "disconnect-after=7"}) {
    ASSERT_TRUE(AddFault(faults, option));
  }
  EXPECT_EQ(faults, with(false, true, 20, 7));
}

// A one-byte answer stays whole. Longer answers are split at half their length, rounded down:
// {1},{2,7} and {1,2},{7,0}. The first part carries the configured delay and the second waits
// kSplitGapMs. noAnswer yields nullopt even when a split is also set.
TEST(SimScheduleAnswer, SplitsAnswersOfTwoBytesOrMoreInTheMiddle) {
  const SimFaults split = with(false, true, 15, {});
  EXPECT_EQ(ScheduleAnswer({1}, split), (ScheduledAnswer{{{{1}, 15}}}));
  EXPECT_EQ(ScheduleAnswer({1, 2, 7}, split), (ScheduledAnswer{{{{1}, 15}, {{2, 7}, kSplitGapMs}}}));
  EXPECT_EQ(ScheduleAnswer({1, 2, 7, 0}, split), (ScheduledAnswer{{{{1, 2}, 15}, {{7, 0}, kSplitGapMs}}}));
  EXPECT_EQ(ScheduleAnswer({1, 2, 7}, with(true, true, 15, {})), std::nullopt);
}

// splitAt(3) on four bytes gives 3 then 1, and splitAt(4) leaves nothing to split off. shortAt(0)
// drops the last byte and shortAt(2) keeps the first two. Shortening is applied before splitting,
// so cutting at 3 and then splitting at 2 gives {1,2},{3}.
TEST(SimScheduleAnswer, CutsAndSplitsAtTheGivenByteCount) {
  const Bytes four = {1, 2, 3, 4};
  EXPECT_EQ(ScheduleAnswer(four, splitAt(3)), (ScheduledAnswer{{{{1, 2, 3}, 0}, {{4}, kSplitGapMs}}}));
  EXPECT_EQ(ScheduleAnswer(four, splitAt(4)), (ScheduledAnswer{{{four, 0}}})) << "nothing left to split off";
  EXPECT_EQ(ScheduleAnswer(four, shortAt(0)), (ScheduledAnswer{{{{1, 2, 3}, 0}}}));
  EXPECT_EQ(ScheduleAnswer(four, shortAt(2)), (ScheduledAnswer{{{{1, 2}, 0}}}));
  EXPECT_EQ(ScheduleAnswer({7}, shortAt(0)), (ScheduledAnswer{{{{7}, 0}}})) << "one byte stays whole";
  SimFaults both = shortAt(3);
  both.splitAnswer = true;
  both.splitAt = 2;
  EXPECT_EQ(ScheduleAnswer(four, both), (ScheduledAnswer{{{{1, 2}, 0}, {{3}, kSplitGapMs}}}))
      << "a cut answer is split after the cut";
}

}  // namespace
}  // namespace vorn::sim
