// The sectioned package download's final wait: one status byte read up to 101
// times, a second apart, against a scripted printer that answers late or not
// at all.
#include <gtest/gtest.h>

#include <deque>

#include "firmware/package_sender.h"
#include "firmware_fixture.h"
#include "protocol/channel_fixture.h"

namespace vorn {
namespace {

TEST(PackageFinalStatusTest, EachWayTheWaitEnds) {
  struct Case {
    const char* name;
    // Reads of the final wait that find nothing before the answer, and the answer.
    int silentReads;
    std::optional<std::uint8_t> status;
    const char* failureText;
    std::string argument;
  };
  const Case cases[] = {
      {"accepted at the third read", 2, 0, nullptr, ""},
      {"accepted at the 100th read", 99, 0, nullptr, ""},
      {"0 only at the 101st read", 100, 0, "_Err_ReadData", ""},
      {"nothing at all", 101, std::nullopt, "_Err_ReadData", ""},
      {"storage check error", 0, 5, "FormGDL_err_StorageCheck", "5"},
      {"an unknown status", 3, 9, "FormGDL_err_Status", "9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    test::ScriptedChannel printer;
    printer.parts.selected.CurPortString = "NET,192.0.2.1";
    // The header's status, then the final wait's reads.
    printer.script.pieces.push_back({0});
    for (int i = 0; i < c.silentReads; ++i) printer.script.pieces.push_back({});
    if (c.status) printer.script.pieces.push_back({*c.status});
    test::FirmwareRecorder recorder;
    PackageSender sender(printer.channel, recorder);
    ASSERT_TRUE(sender.start(test::WriteBytesFile(dir, "fw.pkg", test::PackageSection(0, "a")), false));
    printer.parts.clock.clearSleeps();
    EXPECT_EQ(sender.tick(), PackageSender::Tick::kContinue);
    EXPECT_EQ(sender.tick(), PackageSender::Tick::kEnded);

    std::vector<int> sleeps{100};
    sleeps.insert(sleeps.end(), static_cast<std::size_t>(std::min(c.silentReads, 100)), 1000);
    EXPECT_EQ(printer.parts.clock.sleeps(), sleeps);
    EXPECT_FALSE(sender.active()) << "the button shows the idle caption again";
    if (c.failureText == nullptr) {
      EXPECT_TRUE(recorder.failures_.empty());
      EXPECT_EQ(recorder.successes_.size(), 1u);
    } else {
      ASSERT_EQ(recorder.failures_.size(), 1u);
      EXPECT_EQ(recorder.failures_[0].textKey, c.failureText);
      EXPECT_EQ(recorder.failures_[0].argument, c.argument);
      EXPECT_TRUE(recorder.successes_.empty());
    }
  }
}

}  // namespace
}  // namespace vorn
