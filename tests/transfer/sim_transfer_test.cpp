// Both senders against the virtual printer: it answers the announcement,
// acknowledges each frame by its own reading of the frame and keeps the file.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "protocol/key_commands.h"
#include "protocol/key_names.h"
#include "sim/faults.h"
#include "sim/printer_engine.h"
#include "transfer/announcement.h"
#include "transfer/timer_sender.h"
#include "transfer/transfer_fixture.h"
#include "transfer/worker_sender.h"

namespace vorn {
namespace {

using test::PatternFile;
using test::RecordingObserver;

// A virtual clock that lets a test act at a wait, as a dialog's click would
// arrive while the sender waits.
class HookClock : public VirtualClock {
 public:
  // The hook runs before the virtual clock advances, so a test that acts on a wait of a given
  // length acts while the sender is still inside that wait.
  void sleepMs(int milliseconds) override {
    hook(milliseconds);
    VirtualClock::sleepMs(milliseconds);
  }
  // Does nothing unless a test replaces it.
  std::function<void(int)> hook = [](int) {};
};

// The virtual printer in process, with the key channel a download dialog uses.
struct SimPrinter {
  // Faults default to none; the port string is what both announcements open, and creating the
  // printer must succeed before any test uses the library.
  explicit SimPrinter(sim::SimFaults faults = {}) : engine(sim::DefaultProfile(), faults) {
    selected.CurPortString = "NET,192.0.2.1";
    EXPECT_EQ(printers.TsplCreatePrinter(kSdkDefaultModelName), kPrtOk);
  }

  // The font manager's announcement: port held, "download" "fonts" NAME, "OK".
  void announceFont(const std::string& stored) {
    // The font path goes through the key channel, opened once, and the test expects KeyDoArgs to
    // return false before waiting for the printer's OK; the result code is not checked.
    ASSERT_TRUE(channel.KeyOpenOnce());
    ASSERT_FALSE(KeyDoArgs(channel, kDoDownload, kValFonts, stored));
    int result = 0;
    ASSERT_TRUE(AwaitAnnouncementOk(printers, clock, result));
  }
  // The font-library dialog's: TSPL port open, "userfont_download" CHARSET, "OK".
  void announceFontLibrary(const std::string& charset) {
    // The library path opens the TSPL port itself rather than the key channel, then sends the
    // charset and waits for the same OK.
    ASSERT_EQ(printers.TsplOpenPort(selected.CurPortString), kPrtOk);
    ASSERT_FALSE(KeyDoArg(channel, kValUserfontDownload, charset));
    int result = 0;
    ASSERT_TRUE(AwaitAnnouncementOk(printers, clock, result));
  }

  // Filters the engine's command journal by kind, keeping journal order.
  std::vector<sim::JournalEntry> entries(sim::CommandKind kind) const {
    std::vector<sim::JournalEntry> found;
    for (const auto& entry : engine.journal().commands()) {
      if (entry.kind == kind) {
        found.push_back(entry);
      }
    }
    return found;
  }
  // The file bytes of every frame the printer took, in order.
  Bytes receivedBytes() const {
    Bytes bytes;
    for (const auto& entry : entries(sim::CommandKind::FrameAccepted)) {
      // Each accepted frame carries its file data from offset 10 for the length the journal
      // recorded. Concatenating them rebuilds the file as the printer saw it, and every accepted
      // entry is expected to carry a size.
      bytes.insert(bytes.end(), entry.raw.begin() + 10, entry.raw.begin() + 10 + static_cast<long>(*entry.size));
    }
    return bytes;
  }

  sim::PrinterEngine engine;
  // Members are built in declaration order, so each is declared after everything it is given:
  // transports after the engine, printers after transports, selected and clock, and the channel
  // after printers, messages and modes.
  test::SimTransportFactory transports{engine};
  SelectedPrinter selected;
  HookClock clock;
  ScriptedMessageBoxes boxes;
  // Both text lookups return the key itself, so failures and messages can be compared by key.
  MessageHelpers messages{boxes, [](std::string_view key) { return std::string(key); }, [] { return false; }};
  RunModes modes;
  PrinterLib printers{transports, selected, clock};
  KeyChannel channel{printers, selected, clock, messages, modes, [](std::string_view key) { return std::string(key); }};
};

// Turns one option such as "ack-status=1" into faults; an option AddFault rejects fails the test,
// with the option's text in the message.
sim::SimFaults faultsFrom(const char* option) {
  sim::SimFaults faults;
  EXPECT_TRUE(sim::AddFault(faults, option)) << option;
  return faults;
}

// 2500 bytes make three worker frames. The printer must rebuild exactly the file and store it once
// at its full size. The success must carry the list, with the E_ prefix read as storage 1 and
// stripped from the name, and the capacity the engine's flash storage reports.
TEST(SimTransferTest, WorkerSenderStoresAFontAndReportsListAndCapacity) {
  SimPrinter printer;
  printer.announceFont("E_simhei.ttf");
  const Bytes file = PatternFile(2500);
  RecordingObserver observer;
  WorkerSender sender(printer.channel, observer);
  sender.start(WorkerJob{.file = file, .storedClass = StoredClass::kFonts});
  sender.wait();

  ASSERT_TRUE(observer.failures().empty());
  ASSERT_EQ(observer.successes().size(), 1u);
  EXPECT_EQ(printer.receivedBytes(), file);
  const auto stored = printer.entries(sim::CommandKind::FileStored);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].size, 2500u);
  const TransferSuccess success = observer.successes()[0];
  ASSERT_TRUE(success.storedFiles.has_value());
  EXPECT_NE(std::find(success.storedFiles->begin(), success.storedFiles->end(), StoredFile{1, "simhei.ttf"}),
            success.storedFiles->end());
  ASSERT_TRUE(success.capacity.has_value());
  EXPECT_EQ(success.capacity->remaining,
            static_cast<long long>(printer.engine.storage().remaining(sim::Storage::Flash)));
  EXPECT_EQ(success.capacity->used, static_cast<long long>(printer.engine.storage().used(sim::Storage::Flash)));
  EXPECT_FALSE(printer.channel.channelOpen());
}

TEST(SimTransferTest, TimerSenderStoresAFontLibrary) {
  // 1500 ends in a short frame; 2048 is two whole timer frames with no short frame after them.
  for (const std::size_t size : {std::size_t{1500}, std::size_t{2048}}) {
    SCOPED_TRACE(size);
    SimPrinter printer;
    printer.announceFontLibrary("gbk");
    const Bytes file = PatternFile(size);
    RecordingObserver observer;
    TimerSender sender(printer.printers, printer.clock, observer);
    sender.start(file);
    // The timer sender has no thread of its own; the loop stands in for the dialog's timer and
    // stops on the first tick that is not kContinue.
    while (sender.tick() == TimerSender::Tick::kContinue) {
    }
    ASSERT_TRUE(observer.failures().empty());
    EXPECT_EQ(observer.successes().size(), 1u);
    EXPECT_EQ(printer.receivedBytes(), file);
    // A library of whole frames ends with the closed connection; the
    // in-process printer learns of it when the next connection opens.
    ASSERT_EQ(printer.printers.TsplOpenPort(printer.selected.CurPortString), kPrtOk);
    // The library is kept under its charset name with the file's size.
    ASSERT_EQ(printer.engine.storage().fontLibraries().count("gbk"), 1u);
    EXPECT_EQ(printer.engine.storage().fontLibraries().at("gbk"), size);
  }
}

// Each option injects one acknowledgement fault, and both senders report it once, naming frame 1
// as the failing one. Missing and refused acknowledgements share each sender's I/O text, while a
// bad checksum has its own.
TEST(SimTransferTest, EachAcknowledgementFaultIsReportedOnce) {
  struct Case {
    const char* fault;
    const char* workerText;
    const char* timerText;
  };
  const Case cases[] = {
      {"ack-status=1", "FormGDL_ErrIO", "FormDownloadFont_ErrIO"},
      {"ack-checksum=1", "_Err_CheckSum", "_Err_CheckSum"},
      {"no-ack=1", "FormGDL_ErrIO", "FormDownloadFont_ErrIO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    {
      SimPrinter printer(faultsFrom(c.fault));
      printer.announceFont("E_f.ttf");
      RecordingObserver observer;
      WorkerSender sender(printer.channel, observer);
      sender.start(WorkerJob{.file = PatternFile(5000), .storedClass = StoredClass::kFonts});
      sender.wait();
      ASSERT_EQ(observer.failures().size(), 1u);
      EXPECT_EQ(observer.failures()[0].textKey, c.workerText);
      EXPECT_EQ(observer.failures()[0].frame, 1u);
      EXPECT_TRUE(observer.successes().empty());
      // After a failure the worker sender has closed the channel, its thread has ended and no file
      // was stored.
      EXPECT_FALSE(printer.channel.channelOpen());
      EXPECT_FALSE(sender.running());
      EXPECT_TRUE(printer.entries(sim::CommandKind::FileStored).empty());
    }
    {
      SimPrinter printer(faultsFrom(c.fault));
      printer.announceFontLibrary("big5");
      RecordingObserver observer;
      TimerSender sender(printer.printers, printer.clock, observer);
      sender.start(PatternFile(5000));
      while (sender.tick() == TimerSender::Tick::kContinue) {
      }
      ASSERT_EQ(observer.failures().size(), 1u);
      EXPECT_EQ(observer.failures()[0].textKey, c.timerText);
      EXPECT_EQ(observer.failures()[0].frame, 1u);
      // The timer sender stops at the failing frame: of the five frames of 5000 bytes, only frames
      // 0 and 1 reached the printer, whether taken or refused.
      EXPECT_EQ(printer.entries(sim::CommandKind::FrameAccepted).size() +
                    printer.entries(sim::CommandKind::FrameRefused).size(),
                2u);
    }
  }
}

// The worker pauses 200 ms for each frame, and the second such pause comes while the second
// frame's acknowledgement is awaited. Cancelling there lets that frame be taken but sends no third
// frame, stores nothing and reports neither failure nor success.
TEST(SimTransferTest, CancelWhileWaitingForAnAcknowledgementStopsBeforeTheNextFrame) {
  SimPrinter printer;
  printer.announceFont("E_f.ttf");
  RecordingObserver observer;
  WorkerSender sender(printer.channel, observer);
  int pauses = 0;
  printer.clock.hook = [&](int milliseconds) {
    // Only 200 ms waits are counted; the && keeps other waits from advancing the count.
    if (milliseconds == 200 && ++pauses == 2) {
      sender.cancel();
    }
  };
  sender.start(WorkerJob{.file = PatternFile(10000), .storedClass = StoredClass::kFonts});
  sender.wait();
  EXPECT_EQ(printer.entries(sim::CommandKind::FrameAccepted).size(), 2u);
  EXPECT_TRUE(printer.entries(sim::CommandKind::FileStored).empty());
  EXPECT_TRUE(observer.failures().empty());
  EXPECT_TRUE(observer.successes().empty());
  EXPECT_FALSE(printer.channel.channelOpen());
}

}  // namespace
}  // namespace vorn
