// The fixed waits of the stored-file exchanges and of the package download,
// pinned on the virtual clock: when, counted from the command, each read of
// the printer's answer happens, how many there are, and that nothing else is
// sent meanwhile.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "app/stored_files.h"
#include "firmware/firmware_fixture.h"
#include "firmware/package_sender.h"
#include "protocol/channel_fixture.h"
#include "protocol/key_names.h"
#include "support/timed_transport.h"

namespace vorn {
namespace {

using test::PortEvent;

// A scripted printer whose port events are timed on the channel's clock,
// with the port held as the file manager holds it.
struct TimedPrinter {
  explicit TimedPrinter(std::deque<Bytes> pieces) {
    scripted.script->pieces = std::move(pieces);
    parts.selected.CurPortString = "NET,192.0.2.1";
    EXPECT_TRUE(parts.channel.KeyOpenOnce());
    timed.watch(parts.clock);
  }
  test::ScriptedFactory scripted;
  test::TimedTransportFactory timed{scripted};
  test::ChannelParts parts{timed};
  KeyChannel& channel = parts.channel;
};

// Reads at these times, each finding nothing but the last, which finds `last` bytes.
std::vector<PortEvent> ReadsAt(std::vector<long long> times, std::size_t last) {
  std::vector<PortEvent> reads;
  for (std::size_t i = 0; i < times.size(); ++i) {
    reads.push_back({times[i], "read " + std::to_string(i + 1 == times.size() ? last : 0)});
  }
  return reads;
}

// The events from the command's write on: how the channel holds the port
// before it is not what these tests pin.
std::vector<PortEvent> FromTheWrite(const std::vector<PortEvent>& events) {
  const auto write = std::find_if(events.begin(), events.end(),
                                  [](const PortEvent& event) { return event.what.starts_with("write "); });
  return {write, events.end()};
}

std::vector<PortEvent> Joined(PortEvent first, const std::vector<PortEvent>& rest) {
  std::vector<PortEvent> all{std::move(first)};
  all.insert(all.end(), rest.begin(), rest.end());
  return all;
}

// After an announcement the printer's "OK" is read 100 ms later, and once
// more 100 ms after that when it has not come.
TEST(FixedWaits, TheAnnouncementIsAnsweredWithinTwoReadsAHundredMillisecondsApart) {
  struct Case {
    const char* name;
    std::deque<Bytes> pieces;
    bool ready;
    std::vector<PortEvent> reads;
  };
  const Case cases[] = {
      {"at once", {test::B("OK")}, true, ReadsAt({100}, 2)},
      {"at the second read", {{}, test::B("OK")}, true, ReadsAt({100, 200}, 2)},
      {"never", {}, false, ReadsAt({100, 200}, 0)},
      {"too late", {{}, {}, test::B("OK")}, false, ReadsAt({100, 200}, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TimedPrinter printer(c.pieces);
    ASSERT_FALSE(SendKeyDownload(printer.channel, kValBitmaps, "E_logo.GRF"));
    EXPECT_EQ(ReadDownloadReady(printer.channel), c.ready);
    EXPECT_EQ(FromTheWrite(printer.timed.events()),
              Joined({0, R"(write do "download" "bitmaps" "E_logo.GRF")"}, c.reads));
  }
}

// After a delete the printer's "OK" is polled for up to 11 times: each poll
// waits 50 ms, then reads (asking nothing) after the answer's 100 ms.
TEST(FixedWaits, ADeleteIsPolledElevenTimesFiftyMillisecondsApart) {
  std::vector<long long> eleven;
  for (long long poll = 1; poll <= 11; ++poll) eleven.push_back(poll * 150);
  struct Case {
    const char* name;
    std::deque<Bytes> pieces;
    bool done;
    std::vector<PortEvent> reads;
  };
  const Bytes ok = {'O', 'K', 0};
  const Case cases[] = {
      {"at the first poll", {ok}, true, ReadsAt({150}, 3)},
      {"at the third poll", {{}, {}, ok}, true, ReadsAt({150, 300, 450}, 3)},
      {"at the last poll", {{}, {}, {}, {}, {}, {}, {}, {}, {}, {}, ok}, true, ReadsAt(eleven, 3)},
      {"never", {}, false, ReadsAt(eleven, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TimedPrinter printer(c.pieces);
    ASSERT_FALSE(SendDelete(printer.channel, kValBitmaps, "E_logo.GRF"));
    EXPECT_EQ(AwaitDeleteDone(printer.channel), c.done);
    EXPECT_EQ(FromTheWrite(printer.timed.events()),
              Joined({0, R"(write do "delete" "bitmaps" "E_logo.GRF")"}, c.reads));
  }
}

// A package section's header is answered by one status byte, read 100 ms
// after the header and then up to four times more, 150 ms apart.
TEST(FixedWaits, ASectionHeaderIsAnsweredWithinFiveReadsAHundredAndFiftyMillisecondsApart) {
  struct Case {
    const char* name;
    int silentReads;
    bool answered;
  };
  const Case cases[] = {
      {"at once", 0, true},
      {"at the fifth read", 4, true},
      {"never", 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    std::deque<Bytes> pieces(static_cast<std::size_t>(c.silentReads));
    if (c.answered) pieces.push_back({0});
    TimedPrinter printer(pieces);
    test::FirmwareRecorder recorder;
    PackageSender sender(printer.channel, recorder);
    ASSERT_TRUE(sender.start(test::WriteBytesFile(dir, "fw.pkg", test::PackageSection(10, "a")), false));
    printer.timed.watch(printer.parts.clock);

    const auto tick = sender.tick();
    std::vector<long long> times;
    for (int read = 0; read <= std::min(c.silentReads, 4); ++read) times.push_back(100 + 150 * read);
    EXPECT_EQ(printer.timed.events(), Joined({0, "write 76 bytes"}, ReadsAt(times, c.answered ? 1 : 0)));
    if (c.answered) {
      EXPECT_EQ(tick, PackageSender::Tick::kContinue);
      EXPECT_TRUE(recorder.failures_.empty());
    } else {
      EXPECT_EQ(tick, PackageSender::Tick::kEnded);
      ASSERT_EQ(recorder.failures_.size(), 1u);
      EXPECT_EQ(recorder.failures_[0].textKey, "_Err_ReadData");
    }
  }
}

}  // namespace
}  // namespace vorn
