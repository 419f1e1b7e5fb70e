/*
 * Checks the small parsers and helpers that a finished transfer and its dialog use: the
 * stored-file list and capacity answers, the capacity key names, the progress meter, the throttle
 * on progress updates and the progress text templates.
 */
#include "transfer/stored_files.h"

#include <gtest/gtest.h>

#include <chrono>

#include "transfer/progress_text.h"
#include "transfer/transfer_progress.h"

namespace vorn {
namespace {

// The letter before the underscore picks the storage, R as 0 and E or F as 1, and the rest is the
// name. A trailing comma adds no entry, a lone letter gives an empty name and an empty answer
// gives an empty list.
TEST(StoredFilesTest, EntriesNameStorageAndFile) {
  EXPECT_EQ(ParseStoredFiles("R_logo.bmp,E_simhei.ttf,F_x"),
            (std::vector<StoredFile>{{0, "logo.bmp"}, {1, "simhei.ttf"}, {1, "x"}}));
  EXPECT_EQ(ParseStoredFiles("E_a.ttf,"), (std::vector<StoredFile>{{1, "a.ttf"}}));
  EXPECT_EQ(ParseStoredFiles("R"), (std::vector<StoredFile>{{0, ""}}));
  EXPECT_TRUE(ParseStoredFiles("").empty());
}

TEST(StoredFilesTest, CapacityNeedsBothNumbers) {
  // The first argument is the used amount and the second the remaining one; either one empty or
  // not a plain number gives no capacity.
  EXPECT_EQ(ParseCapacity("1024", "7340032"), (StorageCapacity{.remaining = 7340032, .used = 1024}));
  EXPECT_EQ(ParseCapacity("", "7340032"), std::nullopt);
  EXPECT_EQ(ParseCapacity("1024", ""), std::nullopt);
  EXPECT_EQ(ParseCapacity("1024", "7 MB"), std::nullopt);
  // The key names carry their quotes, as written into a getval question.
  EXPECT_EQ(CapacityKeysOf(true).used, "\"use_capacity_ram\"");
  EXPECT_EQ(CapacityKeysOf(true).remaining, "\"remain_capacity_ram\"");
  EXPECT_EQ(CapacityKeysOf(false).used, "\"use_capacity\"");
  EXPECT_EQ(CapacityKeysOf(false).remaining, "\"remain_capacity\"");
}

// Four frames of 1 KB in 800 ms is 5 KB/s, and the six frames left at that rate take 1200 ms. With
// no time elapsed there is no rate and no estimate, and once all ten are sent the time left is
// zero.
TEST(ProgressTest, RateAndTimeLeftFromTheClock) {
  const WallTime start{std::chrono::hours(1)};
  ProgressMeter meter;
  meter.start(start, 10);
  const TransferProgress none = meter.at(0, start);
  EXPECT_EQ(none.frameCount, 10u);
  EXPECT_EQ(none.kilobytesPerSecond, 0.0);
  EXPECT_EQ(none.timeLeft, std::nullopt);
  const TransferProgress half = meter.at(4, start + std::chrono::milliseconds(800));
  EXPECT_EQ(half.kilobytesSent, 4u);
  EXPECT_DOUBLE_EQ(half.kilobytesPerSecond, 5.0);
  EXPECT_EQ(half.timeLeft, std::chrono::milliseconds(1200));
  EXPECT_EQ(meter.at(10, start + std::chrono::seconds(2)).timeLeft, std::chrono::milliseconds(0));
}

// The first call is due, later ones only 20 ms or more after the last one shown, and a final
// update is due even 1 ms after the last.
TEST(ProgressTest, ThrottleShowsEveryTwentyMillisecondsAndTheLast) {
  const WallTime start{std::chrono::hours(1)};
  ProgressThrottle throttle;
  EXPECT_TRUE(throttle.due(start, false));
  EXPECT_FALSE(throttle.due(start + std::chrono::milliseconds(19), false));
  EXPECT_TRUE(throttle.due(start + std::chrono::milliseconds(20), false));
  EXPECT_TRUE(throttle.due(start + std::chrono::milliseconds(21), true));
}

// Total fills {1} and sent fills {2}, each only at its first place; text without places comes back
// unchanged.
TEST(ProgressTextTest, TemplatesTakeTotalAndSentInTheirFirstPlaces) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {"{2} KB / {1} KB", "7 KB / 3060 KB"},
      {"{1}{1} {2}{2}", "3060{1} 7{2}"},
      {"no places", "no places"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TimerProgressText(c.text, 3060, 7), c.expected);
  }
  EXPECT_EQ(WorkerTotalText("of {1} ({1})", 3), "of 3 ({1})");
}

}  // namespace
}  // namespace vorn
