/*
 * Tests WorkerSender, which runs a transfer on its own thread over an open key channel: start
 * launches it and wait joins it. Each frame is written in worker style and its acknowledgement
 * checked. After the last frame the sender asks for the stored-file list and the storage capacity,
 * then reports success with both. The fake port answers those getval questions from the KeyAnswers
 * table, so the tests can check the pauses, the frames written, each report, and that port and
 * channel end closed.
 */
#include "transfer/worker_sender.h"

#include <gtest/gtest.h>

#include <vector>

#include "transfer/transfer_fixture.h"

namespace vorn {
namespace {

using test::AckFor;
using test::AckingChannel;
using test::AckPlan;
using test::KeyAnswers;
using test::PatternFile;
using test::RecordingObserver;

// A plan answer that sends nothing, so the acknowledgement read finds no bytes and the fault is
// kMissing.
std::optional<Bytes> noAnswer(const Frame&) { return std::nullopt; }

class WorkerSenderTest : public ::testing::Test {
 protected:
  WorkerSenderTest() {
    // Names match only together with their closing quote, so the "use_capacity" answer is not
    // given to a "use_capacity_ram" question.
    printer.port.keyAnswer = KeyAnswers({{"fonts", "E_simhei.ttf,R_small.ttf"},
                                         {"bitmaps", "E_logo.bmp"},
                                         {"use_capacity", "1024"},
                                         {"remain_capacity", "7340032"},
                                         {"use_capacity_ram", "10"},
                                         {"remain_capacity_ram", "20"}});
    // Sleeps made while the channel was opened are dropped, leaving only the transfer's own
    // pauses.
    printer.parts.clock.clearSleeps();
  }

  AckingChannel printer;
  RecordingObserver observer;
  WorkerSender sender{printer.channel, observer};
};

// 2048 bytes make three worker frames, the last of them empty.
TEST_F(WorkerSenderTest, FontTransferSendsEveryFrameThenRefreshesListAndCapacity) {
  const Bytes file = PatternFile(2048);
  sender.start(WorkerJob{.file = file, .storedClass = StoredClass::kFonts, .ramStorage = false, .fast = false});
  sender.wait();

  ASSERT_EQ(printer.port.frames.size(), 3u);
  for (std::uint32_t k = 0; k < 3; ++k) {
    EXPECT_EQ(printer.port.frames[k], BuildFrame(FrameStyle::kWorker, file, k));
  }
  // There are 200 ms for each of the three frames, then a 1000 ms pause and three of 100 ms before
  // the success is reported.
  EXPECT_EQ(printer.parts.clock.sleeps(), (std::vector<int>{200, 200, 200, 1000, 100, 100, 100}));
  ASSERT_EQ(observer.successes().size(), 1u);
  const TransferSuccess success = observer.successes()[0];
  EXPECT_EQ(success.textKey, "_DownloadSuccess");
  EXPECT_EQ(success.titleKey, "_MSG_Title_Message");
  // R_ names storage 0, E_ names storage 1, and both prefixes are stripped.
  EXPECT_EQ(success.storedFiles, (std::vector<StoredFile>{{1, "simhei.ttf"}, {0, "small.ttf"}}));
  // Flash keys are asked because ramStorage is false, giving 1024 used and 7340032 remaining.
  EXPECT_EQ(success.capacity, (StorageCapacity{.remaining = 7340032, .used = 1024}));
  EXPECT_TRUE(observer.failures().empty());
  ASSERT_FALSE(observer.progress().empty());
  EXPECT_EQ(observer.progress().back().framesSent, 3u);
  EXPECT_EQ(observer.progress().back().frameCount, 3u);
  EXPECT_FALSE(printer.port.open);
  EXPECT_FALSE(printer.channel.channelOpen());
  EXPECT_FALSE(sender.running());
  EXPECT_EQ(sender.framesSent(), 3u);
}

// RAM storage switches to the _ram capacity keys, giving 10 used and 20 remaining, and a bitmaps
// job asks for the bitmaps list.
TEST_F(WorkerSenderTest, RamStorageAsksRamCapacityAndBitmapsList) {
  sender.start(WorkerJob{.file = PatternFile(100), .storedClass = StoredClass::kBitmaps, .ramStorage = true});
  sender.wait();
  ASSERT_EQ(observer.successes().size(), 1u);
  EXPECT_EQ(observer.successes()[0].storedFiles, (std::vector<StoredFile>{{1, "logo.bmp"}}));
  EXPECT_EQ(observer.successes()[0].capacity, (StorageCapacity{.remaining = 20, .used = 10}));
}

// Frame 0 of a 5000-byte bitmaps job gets each fault. Unlike the timer sender, the worker closes
// both port and channel on a failure and its thread ends. A failed write records no frame, hence
// at most one frame, and names the write step with no acknowledgement fault.
TEST_F(WorkerSenderTest, EachFaultIsReportedOnceAndReleasesThePort) {
  const auto corrupt = [](std::size_t at) {
    return [at](const Frame& frame) -> std::optional<Bytes> {
      Bytes ack = AckFor(frame);
      ack[at] ^= 0x01;
      return ack;
    };
  };
  struct Case {
    const char* name;
    AckPlan plan;
    int writeResult;
    const char* text;
    TransferStep step;
    AckFault fault;
  };
  const Case cases[] = {
      {"write fails", {}, kPrtDisconnected, "FormGDL_ErrIO", TransferStep::kWriteFrame, AckFault::kNone},
      {"no answer", {noAnswer}, kPrtOk, "FormGDL_ErrIO", TransferStep::kReadAck, AckFault::kMissing},
      {"other frame", {corrupt(5)}, kPrtOk, "FormGDL_ErrIO", TransferStep::kReadAck, AckFault::kMismatch},
      {"status 01 00",
       {[](const Frame& f) { return std::optional(AckFor(f, 1)); }},
       kPrtOk,
       "FormGDL_ErrIO",
       TransferStep::kReadAck,
       AckFault::kStatus},
      {"wrong checksum", {corrupt(10)}, kPrtOk, "_Err_CheckSum", TransferStep::kReadAck, AckFault::kChecksum},
      {"rejected on a failing read",
       {[](const Frame& f) { return std::optional(AckFor(f, 1)); }, kPrtIoError},
       kPrtOk,
       "FormGDL_ErrIO",
       TransferStep::kReadAck,
       AckFault::kStatus},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AckingChannel port;
    port.port.plans = {{0, c.plan}};
    port.port.writeResult = c.writeResult;
    RecordingObserver seen;
    WorkerSender worker{port.channel, seen};
    worker.start(WorkerJob{.file = PatternFile(5000), .storedClass = StoredClass::kBitmaps});
    worker.wait();
    ASSERT_EQ(seen.failures().size(), 1u);
    EXPECT_EQ(seen.failures()[0].textKey, c.text);
    EXPECT_EQ(seen.failures()[0].titleKey, "_MSG_Title_Error");
    EXPECT_EQ(seen.failures()[0].step, c.step);
    // The fault falls on frame index 0, and the failure names that frame.
    EXPECT_EQ(seen.failures()[0].frame, 0u);
    EXPECT_EQ(seen.failures()[0].ack, c.fault);
    EXPECT_TRUE(seen.successes().empty());
    EXPECT_LE(port.port.frames.size(), 1u);
    EXPECT_FALSE(port.port.open);
    EXPECT_FALSE(port.channel.channelOpen());
    EXPECT_FALSE(worker.running());
  }
}

// A font job that hears nothing waits 200 ms after the frame, then reads five times 300 ms apart,
// twice the timer sender's 150 ms gap.
TEST_F(WorkerSenderTest, FontAcknowledgementsAreReadThreeHundredMillisecondsApart) {
  printer.port.plans = {{0, AckPlan{noAnswer}}};
  sender.start(WorkerJob{.file = PatternFile(10), .storedClass = StoredClass::kFonts});
  sender.wait();
  EXPECT_EQ(printer.parts.clock.sleeps(), (std::vector<int>{200, 300, 300, 300, 300, 300}));
}

TEST_F(WorkerSenderTest, CancelWhileWaitingForAnAcknowledgementStopsBeforeTheNextFrame) {
  // onRead runs on the sender's thread during each acknowledgement read; cancelling while the
  // second frame is read lets that read finish, but writes no third frame and reports nothing.
  printer.port.onRead = [this](std::size_t framesWritten) {
    if (framesWritten == 2) {
      sender.cancel();
    }
  };
  sender.start(WorkerJob{.file = PatternFile(10000), .storedClass = StoredClass::kBitmaps});
  sender.wait();
  EXPECT_EQ(printer.port.frames.size(), 2u);
  EXPECT_TRUE(observer.failures().empty());
  EXPECT_TRUE(observer.successes().empty());
  EXPECT_FALSE(printer.port.open);
  EXPECT_FALSE(printer.channel.channelOpen());
  EXPECT_FALSE(sender.running());
}

// The operator's cancel takes effect before the next frame is built: while
// the last frame's acknowledgement is awaited there is none left, and once
// it accepts the frame the printer has the whole file, so the transfer
// finishes as any other. A closing window (stop) wants no more: the closing
// questions are skipped and nothing is reported, not even a failure.
TEST(WorkerSenderEnd, ACancelStopsBeforeTheNextFrameAndAClosingWindowHearsNothing) {
  // A status of 1 refuses the frame.
  const AckPlan refused{[](const Frame& f) { return std::optional(AckFor(f, 1)); }};
  // Cancelling during the last frame's read leaves nothing to stop, so the file is complete and
  // the transfer succeeds with its list and capacity. A stop during any read ends the thread with
  // no report at all, even when the frame being read was refused.
  struct Case {
    const char* name;
    bool closing;
    // The frames written when the sender is told, while it reads that frame's acknowledgement.
    std::size_t toldAt;
    std::vector<std::pair<std::uint32_t, AckPlan>> plans;
    std::size_t frames;
    bool succeeded;
  };
  // 2500 bytes: frames 0 and 1 full, frame 2 with the last 452 bytes.
  const Case cases[] = {
      {"cancel at the second frame", false, 2, {}, 2, false},
      {"cancel at the last frame", false, 3, {}, 3, true},
      {"closing at the last frame", true, 3, {}, 3, false},
      {"closing while a refused frame is acknowledged", true, 1, {{0, refused}}, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AckingChannel port;
    port.port.plans = c.plans;
    port.port.keyAnswer = KeyAnswers({{"bitmaps", "E_logo.GRF"}, {"use_capacity", "1"}, {"remain_capacity", "2"}});
    RecordingObserver seen;
    WorkerSender worker{port.channel, seen};
    // Captures the worker and the case by reference; both outlive the thread because wait() joins
    // it before the loop moves on.
    port.port.onRead = [&](std::size_t framesWritten) {
      if (framesWritten != c.toldAt) return;
      if (c.closing) {
        worker.stop();
      } else {
        worker.cancel();
      }
    };
    worker.start(WorkerJob{.file = PatternFile(2500), .storedClass = StoredClass::kBitmaps});
    worker.wait();
    EXPECT_EQ(port.port.frames.size(), c.frames);
    EXPECT_TRUE(seen.failures().empty());
    ASSERT_EQ(seen.successes().size(), c.succeeded ? 1u : 0u);
    if (c.succeeded) {
      EXPECT_EQ(seen.successes()[0].storedFiles, (std::vector<StoredFile>{{1, "logo.GRF"}}));
      EXPECT_EQ(seen.successes()[0].capacity, (StorageCapacity{.remaining = 2, .used = 1}));
    } else {
      // No other writes at all means the closing list and capacity questions were never sent.
      EXPECT_TRUE(port.port.otherWrites.empty()) << "no list or capacity question";
    }
    EXPECT_FALSE(port.port.open);
    EXPECT_FALSE(port.channel.channelOpen());
    EXPECT_FALSE(worker.running());
  }
}

// The first transfer fails at frame 1. After the plans are cleared and the channel reopened, the
// next transfer begins again at frame 0 rather than where the failed one stopped, and it sends all
// three frames.
TEST_F(WorkerSenderTest, ALaterTransferStartsFromTheFirstFrame) {
  printer.port.plans = {{1, AckPlan{[](const Frame& f) { return std::optional(AckFor(f, 1)); }}}};
  sender.start(WorkerJob{.file = PatternFile(3000)});
  sender.wait();
  ASSERT_EQ(observer.failures().size(), 1u);

  // The dialog announces again on a fresh open, then starts over.
  printer.port.plans.clear();
  printer.port.frames.clear();
  ASSERT_TRUE(printer.channel.KeyOpenOnce());
  const Bytes file = PatternFile(3000);
  sender.start(WorkerJob{.file = file});
  sender.wait();
  EXPECT_EQ(observer.failures().size(), 1u);
  EXPECT_EQ(observer.successes().size(), 1u);
  ASSERT_EQ(printer.port.frames.size(), 3u);
  EXPECT_EQ(printer.port.frames[0], BuildFrame(FrameStyle::kWorker, file, 0));
}

// An empty file writes no frame, yet the sender still asks the closing questions and reports the
// list.
TEST_F(WorkerSenderTest, EmptyFileSendsNoFrameAndStillRefreshesTheList) {
  sender.start(WorkerJob{.file = {}, .storedClass = StoredClass::kFonts});
  sender.wait();
  EXPECT_TRUE(printer.port.frames.empty());
  ASSERT_EQ(observer.successes().size(), 1u);
  EXPECT_TRUE(observer.successes()[0].storedFiles.has_value());
  EXPECT_FALSE(printer.port.open);
}

// 200000 bytes make 196 worker frames, 195 full and one of 320 bytes. The sender is destroyed
// right after start with no wait, so its destructor alone has to end the thread.
TEST_F(WorkerSenderTest, DestroyingTheSenderCancelsAndEndsItsThread) {
  {
    WorkerSender shortLived{printer.channel, observer};
    shortLived.start(WorkerJob{.file = PatternFile(200000)});
  }
  // Cancelled on the way or finished first: either way the thread has ended,
  // nothing failed and the port is closed.
  EXPECT_TRUE(observer.failures().empty());
  EXPECT_FALSE(printer.port.open);
}

// Fast mode keeps the frames identical but drops the 200 ms pause after each one; only the 1000 ms
// pause and the three 100 ms ones remain.
TEST_F(WorkerSenderTest, FastModeKeepsFramesAndChecksWithoutFixedPauses) {
  const Bytes file = PatternFile(2048);
  sender.start(WorkerJob{.file = file, .storedClass = StoredClass::kFonts, .fast = true});
  sender.wait();
  ASSERT_EQ(printer.port.frames.size(), 3u);
  EXPECT_EQ(printer.port.frames[2], BuildFrame(FrameStyle::kWorker, file, 2));
  EXPECT_EQ(printer.parts.clock.sleeps(), (std::vector<int>{1000, 100, 100, 100}));
  EXPECT_EQ(observer.successes().size(), 1u);
}

}  // namespace
}  // namespace vorn
