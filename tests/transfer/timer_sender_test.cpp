/*
 * Drives TimerSender over the fake acknowledging port. Start prepares a file, each tick writes one
 * timer-style frame and reads its acknowledgement, and tick returns kEnded once the file is sent,
 * a fault is reported or a cancel is seen. The tests read the pauses from the virtual clock, the
 * frames and port state from the fake port and every report from the recording observer.
 */
#include "transfer/timer_sender.h"

#include <gtest/gtest.h>

#include <vector>

#include "transfer/transfer_fixture.h"

namespace vorn {
namespace {

using test::AckFor;
using test::AckingChannel;
using test::AckPlan;
using test::PatternFile;
using test::RecordingObserver;

// The font-library dialog's loop: tick until the sender ends.
int tickToEnd(TimerSender& sender) {
  // Counts the ticks, including the last one that returned kEnded.
  int ticks = 0;
  while (sender.tick() == TimerSender::Tick::kContinue) {
    ++ticks;
  }
  return ticks + 1;
}

class TimerSenderTest : public ::testing::Test {
 protected:
  AckingChannel printer;
  RecordingObserver observer;
  TimerSender sender{printer.parts.printers, printer.parts.clock, observer};
};

TEST_F(TimerSenderTest, SendsEachFrameOnItsTickAndPausesAsMandated) {
  const Bytes file = PatternFile(2500);
  sender.start(file);
  // Sleeps made during start are dropped so only the ticks' pauses remain.
  printer.parts.clock.clearSleeps();
  EXPECT_EQ(tickToEnd(sender), 3);

  ASSERT_EQ(printer.port.frames.size(), 3u);
  for (std::uint32_t k = 0; k < 3; ++k) {
    EXPECT_EQ(printer.port.frames[k], BuildFrame(FrameStyle::kTimer, file, k));
  }
  // Frame 0 waits 1000 ms before its acknowledgement is read, and frames 1 and 2 wait 30 ms each.
  EXPECT_EQ(printer.parts.clock.sleeps(), (std::vector<int>{1000, 30, 30}));
  EXPECT_EQ(observer.successes().size(), 1u);
  EXPECT_EQ(observer.successes()[0].textKey, "_DownloadSuccess");
  EXPECT_EQ(observer.successes()[0].titleKey, "_MSG_Title_Message");
  EXPECT_TRUE(observer.failures().empty());
  std::vector<std::uint32_t> shown;
  for (const TransferProgress& progress : observer.progress()) {
    shown.push_back(progress.framesSent);
  }
  // There is one progress report per frame, each carrying the count of frames sent so far.
  EXPECT_EQ(shown, (std::vector<std::uint32_t>{1, 2, 3}));
  EXPECT_FALSE(printer.port.open);
  EXPECT_FALSE(sender.running());
}

// With no frames, the first tick already ends, reports success and closes the port.
TEST_F(TimerSenderTest, EmptyFileSendsNothingAndSucceeds) {
  sender.start({});
  EXPECT_EQ(sender.tick(), TimerSender::Tick::kEnded);
  EXPECT_TRUE(printer.port.frames.empty());
  EXPECT_EQ(observer.successes().size(), 1u);
  EXPECT_FALSE(printer.port.open);
}

// Frame 1 of a 4000-byte file gets the bad answer while frame 0 is acknowledged normally, so the
// sender ends on its second tick with two frames written. A failure reports the error title and
// the fault and leaves the port open, and any later tick ends at once without writing.
TEST_F(TimerSenderTest, EachAcknowledgementFaultEndsWithItsTextOnceAndKeepsThePort) {
  struct Case {
    const char* name;
    AckPlan plan;
    const char* text;
    AckFault fault;
  };
  // Flips the low bit of one byte of a good acknowledgement: byte 4 makes it a mismatch, bytes 10
  // and 11 break its checksum.
  const auto corrupt = [](std::size_t at) {
    return [at](const Frame& frame) -> std::optional<Bytes> {
      Bytes ack = AckFor(frame);
      ack[at] ^= 0x01;
      return ack;
    };
  };
  const Case cases[] = {
      {"no answer",
       {[](const Frame&) { return std::optional<Bytes>(); }},
       "FormDownloadFont_ErrIO",
       AckFault::kMissing},
      {"other frame", {corrupt(4)}, "FormDownloadFont_ErrIO", AckFault::kMismatch},
      {"status 01 00",
       {[](const Frame& f) { return std::optional(AckFor(f, 1)); }},
       "FormDownloadFont_ErrIO",
       AckFault::kStatus},
      {"wrong checksum", {corrupt(11)}, "_Err_CheckSum", AckFault::kChecksum},
      // The read that brought all 12 bytes reported a failure: the status is still checked.
      {"rejected on a failing read",
       {[](const Frame& f) { return std::optional(AckFor(f, 1)); }, kPrtIoError},
       "FormDownloadFont_ErrIO",
       AckFault::kStatus},
      {"bad checksum on a failing read", {corrupt(10), kPrtIoError}, "_Err_CheckSum", AckFault::kChecksum},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AckingChannel port;
    // Only frame index 1 follows the case's plan; the other frames get the default good answer.
    port.port.plans = {{1, c.plan}};
    RecordingObserver seen;
    TimerSender timer{port.parts.printers, port.parts.clock, seen};
    timer.start(PatternFile(4000));
    EXPECT_EQ(tickToEnd(timer), 2);
    EXPECT_EQ(port.port.frames.size(), 2u);
    ASSERT_EQ(seen.failures().size(), 1u);
    EXPECT_EQ(seen.failures()[0].textKey, c.text);
    EXPECT_EQ(seen.failures()[0].titleKey, "_MSG_Title_Error");
    EXPECT_EQ(seen.failures()[0].frame, 1u);
    EXPECT_EQ(seen.failures()[0].ack, c.fault);
    EXPECT_TRUE(seen.successes().empty());
    EXPECT_TRUE(port.port.open);
    EXPECT_EQ(timer.tick(), TimerSender::Tick::kEnded);
    EXPECT_EQ(port.port.frames.size(), 2u);
  }
}

// An unanswered frame is read five times 150 ms apart after the first 1000 ms wait, and only then
// does the tick end with kMissing.
TEST_F(TimerSenderTest, MissingAcknowledgementIsReadFiveTimes) {
  printer.port.plans = {{0, AckPlan{[](const Frame&) { return std::optional<Bytes>(); }}}};
  sender.start(PatternFile(10));
  printer.parts.clock.clearSleeps();
  EXPECT_EQ(sender.tick(), TimerSender::Tick::kEnded);
  EXPECT_EQ(printer.parts.clock.sleeps(), (std::vector<int>{1000, 150, 150, 150, 150, 150}));
}

// The write failure ends the first tick before any progress is reported, and the failure names the
// write step.
TEST_F(TimerSenderTest, FailedWriteReportsTheIoText) {
  printer.port.writeResult = kPrtDisconnected;
  sender.start(PatternFile(10));
  EXPECT_EQ(sender.tick(), TimerSender::Tick::kEnded);
  ASSERT_EQ(observer.failures().size(), 1u);
  EXPECT_EQ(observer.failures()[0].textKey, "FormDownloadFont_ErrIO");
  EXPECT_EQ(observer.failures()[0].step, TransferStep::kWriteFrame);
  EXPECT_TRUE(observer.progress().empty());
}

// A cancel between ticks is silent: the next tick ends, writes no frame and closes the port.
TEST_F(TimerSenderTest, CancelClosesThePortSilently) {
  sender.start(PatternFile(3000));
  EXPECT_EQ(sender.tick(), TimerSender::Tick::kContinue);
  sender.cancel();
  EXPECT_EQ(sender.tick(), TimerSender::Tick::kEnded);
  EXPECT_EQ(printer.port.frames.size(), 1u);
  EXPECT_FALSE(printer.port.open);
  EXPECT_TRUE(observer.failures().empty());
  EXPECT_TRUE(observer.successes().empty());
}

// The three frames still take three ticks. Fast mode makes no sleep calls at all, so the silent
// case measures elapsed virtual time with now() instead, and the total must still reach 1750 ms.
TEST_F(TimerSenderTest, FastModeReadsAtOnceAndKeepsTheDefaultLimit) {
  const Bytes file = PatternFile(2500);
  sender.start(file, true);
  printer.parts.clock.clearSleeps();
  EXPECT_EQ(tickToEnd(sender), 3);
  EXPECT_TRUE(printer.parts.clock.sleeps().empty());
  EXPECT_EQ(observer.successes().size(), 1u);

  // No answer: polled until the default's pause and five read gaps have passed.
  AckingChannel silent;
  silent.port.plans = {{0, AckPlan{[](const Frame&) { return std::optional<Bytes>(); }}}};
  RecordingObserver seen;
  TimerSender timer{silent.parts.printers, silent.parts.clock, seen};
  timer.start(file, true);
  const WallTime before = silent.parts.clock.now();
  EXPECT_EQ(timer.tick(), TimerSender::Tick::kEnded);
  EXPECT_EQ(silent.parts.clock.now() - before, std::chrono::milliseconds(1000 + 5 * 150));
  ASSERT_EQ(seen.failures().size(), 1u);
  EXPECT_EQ(seen.failures()[0].ack, AckFault::kMissing);
}

}  // namespace
}  // namespace vorn
