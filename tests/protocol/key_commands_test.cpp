/*
 * Tests the key-channel commands: the do and setval senders, the getval readers, and the port
 * handling of the KeyChannel they share. Most cases run on a ScriptedChannel, whose script records
 * every write and open and replays reads piece by piece, so the exact bytes, opens and clock
 * sleeps can be compared; a few cases run on the virtual printer. The senders return true on
 * failure, the getval readers return the text or empty text, and each failure leaves its result
 * code in SelectedPrinter::LastPortError. The last test swaps in a USB transport over a packet
 * link to check where a value read ends.
 */
#include "protocol/key_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "channel_fixture.h"
#include "device/transport.h"
#include "device/usb_bulk_link.h"
#include "device/usb_transport.h"
#include "protocol/fixed_commands.h"
#include "protocol/key_names.h"

namespace vorn {
namespace {

using test::B;
using test::KeyLine;
using test::ScriptedChannel;
using test::SimChannel;

TEST(KeySetValLower, SendsTheQuotedKeyAndTheValueInLowerCase) {
  SimChannel f;
  ASSERT_TRUE(f.channel.KeyOpen());
  // For these senders false means success. The value is sent lower-cased in quotes after the key
  // prefix, and the virtual printer stores it exactly as received.
  EXPECT_FALSE(KeySetValLower(f.channel, kValWifiName, "Vorn-Shop AB"));
  EXPECT_EQ(f.engine.journal().received(), KeyLine("setval \"wifi_name\" \"vorn-shop ab\"\r\n"));
  EXPECT_EQ(f.engine.value("wifi_name"), "vorn-shop ab");
  EXPECT_EQ(f.parts.selected.LastPortError, kPrtOk);
}

// One sender under test: the bytes it must write, and whether it opens the port itself or needs
// KeyOpen first.
struct SentCase {
  const char* name;
  std::function<bool(KeyChannel&)> send;
  Bytes expected;
  bool opensItself;
};

TEST(KeyCommands, SendTheirCommandsByteForByte) {
  const SentCase cases[] = {
      {"KeyDo", [](KeyChannel& c) { return KeyDo(c, kDoResetPrinter); }, KeyLine("do \"reset_printer\"\r\n"), true},
      {"KeyDoKeepOpen", [](KeyChannel& c) { return KeyDoKeepOpen(c, kDoSaveParam); }, KeyLine("do \"save_param\"\r\n"),
       true},
      {"KeyDoEx unmanaged", [](KeyChannel& c) { return KeyDoEx(c, kDoPaperLearn, false); },
       KeyLine("do \"paper_learn\"\r\n"), false},
      {"KeyDoArg", [](KeyChannel& c) { return KeyDoArg(c, kDoDelete, "LOGO.BMP"); },
       KeyLine("do \"delete\" \"LOGO.BMP\"\r\n"), true},
      {"KeyDoArgs", [](KeyChannel& c) { return KeyDoArgs(c, kDoDownload, "F", "A.TTF"); },
       KeyLine("do \"download\" F \"A.TTF\"\r\n"), true},
      {"KeySetVal keeps case", [](KeyChannel& c) { return KeySetVal(c, kValBtName, "Vorn"); },
       KeyLine("setval \"bt_name\" \"Vorn\"\r\n"), false},
      // Texts leave in code page 936: 中 is D6 D0.
      {"KeySetVal in code page 936", [](KeyChannel& c) { return KeySetVal(c, kValBtName, "\xE4\xB8\xAD"); },
       [] {
         // Built in a lambda so the raw D6 D0 bytes follow the quoted start of the line, ending
         // with the closing quote and CR LF.
         Bytes line = KeyLine("setval \"bt_name\" \"");
         AppendBytes(line, Bytes{0xD6, 0xD0, '"', 0x0D, 0x0A});
         return line;
       }(),
       false},
  };
  for (const auto& c : cases) {
    ScriptedChannel f;
    // Senders that do not open the port themselves need it opened here, so every case still shows
    // exactly one open, and no case sleeps.
    if (!c.opensItself) {
      ASSERT_TRUE(f.channel.KeyOpen());
    }
    EXPECT_FALSE(c.send(f.channel)) << c.name;
    EXPECT_EQ(f.script.written(), c.expected) << c.name;
    EXPECT_EQ(f.script.opens, 1) << c.name;
    EXPECT_TRUE(f.parts.clock.sleeps().empty()) << c.name;
  }
}

TEST(KeyDo, AFailedOpenIsAFailureWithAnErrorBoxAndNothingSent) {
  // The unary plus turns each captureless lambda into a function pointer, so the braced list has a
  // single element type.
  for (auto send : {+[](KeyChannel& c) { return KeyDo(c, kDoResetPrinter); },
                    +[](KeyChannel& c) { return KeyDoKeepOpen(c, kDoResetPrinter); },
                    +[](KeyChannel& c) { return KeyDoEx(c, kDoResetPrinter, true); },
                    +[](KeyChannel& c) { return KeyDoArg(c, kDoDelete, "A"); },
                    +[](KeyChannel& c) { return KeyDoArgs(c, kDoDownload, "F", "A"); }}) {
    ScriptedChannel f;
    f.script.openResult = kPrtPortNotFound;
    EXPECT_TRUE(send(f.channel));
    EXPECT_TRUE(f.script.writes.empty());
    // The box text is the key followed by the open's result, -2.
    EXPECT_EQ(f.parts.errorBoxes(), std::vector<std::string>{"_Err_OpenPort:-2"});
    EXPECT_EQ(f.parts.selected.LastPortError, kPrtPortNotFound);
  }
}

TEST(KeyDo, AFailedWriteIsReportedAndKeptInLastPortError) {
  ScriptedChannel f;
  f.script.writeResult = kPrtDisconnected;
  // KeyDo opens the port itself; KeySetVal needs the port opened here, and its later failure
  // overwrites LastPortError.
  EXPECT_TRUE(KeyDo(f.channel, kDoResetPrinter));
  EXPECT_EQ(f.parts.selected.LastPortError, kPrtDisconnected);
  ASSERT_TRUE(f.channel.KeyOpen());
  f.script.writeResult = kPrtIoError;
  EXPECT_TRUE(KeySetVal(f.channel, kValDensity, "8"));
  EXPECT_EQ(f.parts.selected.LastPortError, kPrtIoError);
}

TEST(KeyCommands, RefuseTextsThatWouldEndTheLineOrTheQuotedValueEarly) {
  // Each text holds a quote, CR or LF that would close the quoted value or the line early. The
  // channel must refuse it with kPrtBadArgument before opening the port, so nothing is written.
  for (auto send : {+[](KeyChannel& c) { return KeySetVal(c, kValBtName, "a\"\r\n\x1B\x1C& V1 do \"reset_printer\""); },
                    +[](KeyChannel& c) { return KeySetValLower(c, kValWifiName, "two\nlines"); },
                    +[](KeyChannel& c) { return KeySetVal(c, "\"bt_name\"\r\n", "x"); },
                    +[](KeyChannel& c) { return KeyDo(c, "\"reset_printer\"\r\nSELFTEST"); },
                    +[](KeyChannel& c) { return KeyDoArg(c, kDoDelete, "A\"B"); },
                    +[](KeyChannel& c) { return KeyDoArgs(c, kDoDownload, "F\r", "A"); },
                    +[](KeyChannel& c) { return KeyGetVal(c, "\"ppl\"\n").empty(); }}) {
    ScriptedChannel f;
    // The refusal is expected even though a port is chosen.
    f.parts.selected.CurPortString = "NET,127.0.0.1";
    EXPECT_TRUE(send(f.channel));
    EXPECT_TRUE(f.script.writes.empty());
    EXPECT_EQ(f.script.opens, 0);
    EXPECT_EQ(f.parts.selected.LastPortError, kPrtBadArgument);
  }
}

TEST(KeyGetVal, WithAnEmptyKeySendsNothingButStillWaitsAndReads) {
  // An empty key writes nothing, yet the fixed 100 ms wait and a single read still happen, so the
  // scripted OK comes back.
  ScriptedChannel f({B("OK")});
  ASSERT_TRUE(f.channel.KeyOpen());
  EXPECT_EQ(KeyGetVal(f.channel, ""), "OK");
  EXPECT_TRUE(f.script.writes.empty());
  EXPECT_EQ(f.script.reads, 1);
  EXPECT_EQ(f.parts.clock.sleeps(), std::vector<int>{100});
}

TEST(KeyGetVal, AsksTheVirtualPrinterAndWaits100Ms) {
  SimChannel f;
  ASSERT_TRUE(f.channel.KeyOpen());
  EXPECT_EQ(KeyGetVal(f.channel, kValDpi), "203");
  EXPECT_EQ(f.engine.journal().received(), KeyLine("getval \"dpi\"\r\n"));
  EXPECT_EQ(f.parts.clock.sleeps(), std::vector<int>{100});
  // KeyGetValWait sleeps the given 200 ms where KeyGetVal sleeps 100 ms.
  EXPECT_EQ(KeyGetValWait(f.channel, kValDensity, 200), "8");
  EXPECT_EQ(f.parts.clock.sleeps(), (std::vector<int>{100, 200}));
}

struct AnswerCase {
  const char* name;
  std::deque<Bytes> pieces;
  std::string text;
};

TEST(KeyGetVal, TurnsWhateverArrivesInOneReadIntoText) {
  // Only one read is made. Zero bytes are removed, other bytes become characters of the same code
  // (0xE9 becomes UTF-8 C3 A9), a later piece is never read, and the text stops at 512 bytes.
  const AnswerCase cases[] = {
      {"nothing", {}, ""},
      {"only the end byte", {Bytes{0x00}}, ""},
      {"zero bytes are dropped", {Bytes{'2', 0x00, '0', '3', 0x00}}, "203"},
      {"control and high bytes keep their codes", {Bytes{'A', 0x01, 0xE9}}, "A\x01\xC3\xA9"},
      {"the second part of a split answer is not waited for", {B("TS"), B("C")}, "TS"},
      {"too long: the first 512 bytes", {Bytes(600, 'x')}, std::string(512, 'x')},
  };
  for (const auto& c : cases) {
    ScriptedChannel f(c.pieces);
    ASSERT_TRUE(f.channel.KeyOpen());
    EXPECT_EQ(KeyGetVal(f.channel, kValPpl), c.text) << c.name;
  }
}

TEST(KeyGetVal, AfterAFailedWriteReadsNothingAndAReadErrorGivesEmptyText) {
  ScriptedChannel f({B("old")});
  ASSERT_TRUE(f.channel.KeyOpen());
  // A failed write skips the read, so the scripted old answer stays unread. A read error then
  // gives empty text and sets its own LastPortError.
  f.script.writeResult = kPrtIoError;
  EXPECT_EQ(KeyGetVal(f.channel, kValPpl), "");
  EXPECT_EQ(f.script.reads, 0);
  EXPECT_EQ(f.parts.selected.LastPortError, kPrtIoError);

  f.script.writeResult = kPrtOk;
  f.script.readResult = kPrtDisconnected;
  EXPECT_EQ(KeyGetValWait(f.channel, kValPpl, 200), "");
  EXPECT_EQ(f.parts.selected.LastPortError, kPrtDisconnected);
}

TEST(KeyGetValBytes, OpensAsksWaits50MsAndCloses) {
  SimChannel f;
  Bytes buffer(16);
  // KeyGetValBytes opens and closes the port itself and waits 50 ms. It returns the byte count
  // including the answer's zero byte (4 for 203), 0 when the open failed and -1 when the read
  // failed.
  EXPECT_EQ(KeyGetValBytes(f.channel, kValDpi, buffer), 4);
  EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 4), (Bytes{'2', '0', '3', 0x00}));
  EXPECT_EQ(f.parts.clock.sleeps(), std::vector<int>{50});
  EXPECT_EQ(f.transports.opens(), 1);

  ScriptedChannel failing;
  failing.script.openResult = kPrtPermissionDenied;
  EXPECT_EQ(KeyGetValBytes(failing.channel, kValDpi, buffer), 0);
  EXPECT_EQ(failing.parts.errorBoxes(), std::vector<std::string>{"_Err_OpenPort:-3"});

  ScriptedChannel unread;
  unread.script.readResult = kPrtTimeout;
  EXPECT_EQ(KeyGetValBytes(unread.channel, kValDpi, buffer), -1);
}

TEST(KeyOpenOnce, HoldsThePortUntilKeyCloseIfOpen) {
  ScriptedChannel f;
  // The second KeyOpenOnce reuses the open port; only KeyCloseIfOpen makes the next call open
  // again.
  EXPECT_TRUE(f.channel.KeyOpenOnce());
  EXPECT_TRUE(f.channel.KeyOpenOnce());
  EXPECT_EQ(f.script.opens, 1);
  EXPECT_TRUE(f.channel.channelOpen());
  f.channel.KeyCloseIfOpen();
  EXPECT_FALSE(f.channel.channelOpen());
  EXPECT_TRUE(f.channel.KeyOpenOnce());
  EXPECT_EQ(f.script.opens, 2);
}

TEST(KeyOpenOnce, AFailedOpenIsNotTakenForAnOpenPortNextTime) {
  ScriptedChannel f;
  // A busy port fails every time, and each failure opens again and shows its own box, so a failed
  // open never marks the channel open.
  f.script.openResult = kPrtPortBusy;
  EXPECT_FALSE(f.channel.KeyOpenOnce());
  EXPECT_FALSE(f.channel.channelOpen());
  EXPECT_FALSE(f.channel.KeyOpenOnce());
  EXPECT_EQ(f.script.opens, 2);
  EXPECT_EQ(f.parts.errorBoxes(), (std::vector<std::string>{"_Err_OpenPort:-4", "_Err_OpenPort:-4"}));
}

TEST(SendFrontCmd, SendsTheFrontLearningCommandOnTheOpenPort) {
  ScriptedChannel f({B("FRONT OK")});
  ASSERT_TRUE(f.channel.KeyOpen());
  // SendFrontCmd writes on the port already open and leaves the answer for the next read, which
  // the empty-key KeyGetVal picks up.
  EXPECT_EQ(SendFrontCmd(f.channel), kPrtOk);
  EXPECT_EQ(KeyGetVal(f.channel, ""), "FRONT OK");
  EXPECT_EQ(f.script.written(), B("ZZZFRONT\r\n"));
  EXPECT_EQ(f.script.opens, 1);
}

// A USB printer whose answers arrive in the given packets, one per request of
// the transport's read; what the transport asked for is kept. The read's
// completion rule is the transport's own: the requests after the first bytes
// wait the quiet gap each, so a request that finds nothing is a quiet gap
// waited in full.
struct PacketScript {
  std::deque<Bytes> packets;
  std::vector<unsigned> laterRequestWaitsMs;  // the time limits of the requests after the first
  // Counts only requests after the first; a first request that finds nothing is the first-byte
  // timeout instead.
  int emptyLaterRequests = 0;
  int requests = 0;
};

class PacketLink : public UsbBulkLink {
 public:
  explicit PacketLink(std::shared_ptr<PacketScript> script) : script_(std::move(script)) {}
  UsbResult claim() override { return {}; }
  void release() override {}
  UsbResult send(std::span<const std::uint8_t> bytes, unsigned) override { return {UsbStatus::kOk, bytes.size(), {}}; }
  UsbResult receive(std::span<std::uint8_t> buffer, unsigned timeoutMs) override {
    // The first request is counted separately because its time limit is the first-byte wait, not
    // the quiet gap.
    const bool later = script_->requests++ > 0;
    if (later) script_->laterRequestWaitsMs.push_back(timeoutMs);
    if (script_->packets.empty()) {
      if (later) ++script_->emptyLaterRequests;
      // Nothing left to give: a timeout with no bytes.
      return {UsbStatus::kTimeout, 0, "timed out"};
    }
    const Bytes packet = script_->packets.front();
    script_->packets.pop_front();
    // A packet longer than the request's buffer is cut, and the rest is dropped rather than kept
    // for the next request.
    std::copy_n(packet.begin(), std::min(packet.size(), buffer.size()), buffer.begin());
    return {UsbStatus::kOk, std::min(packet.size(), buffer.size()), {}};
  }
  void clearReceiveHalt() override {}
  void clearSendHalt() override {}
  bool canAnswer() const override { return true; }
  std::size_t receivePacketSize() const override { return 64; }

 private:
  std::shared_ptr<PacketScript> script_;
};

class PacketPrinterFactory : public TransportFactory {
 public:
  std::unique_ptr<Transport> create(const PortSpec&) override {
    class Opener : public UsbLinkOpener {
     public:
      explicit Opener(std::shared_ptr<PacketScript> script) : script_(std::move(script)) {}
      UsbOpening openPrinter() override {
        UsbOpening opening;
        opening.link = std::make_unique<PacketLink>(script_);
        return opening;
      }

     private:
      std::shared_ptr<PacketScript> script_;
    };
    // Each transport created gets a new opener, but all of them share this factory's script and
    // clock.
    return std::make_unique<UsbTransport>(clock_, std::make_unique<Opener>(script));
  }
  std::shared_ptr<PacketScript> script = std::make_shared<PacketScript>();

 private:
  // Kept separate from the ChannelParts clock, so the channel's sleeps hold only its own fixed
  // wait.
  VirtualClock clock_;
};

struct ValueReadEndCase {
  const char* name;
  std::deque<Bytes> packets;
  std::string text;
  int laterRequests;    // requests after the first, each waiting at most the quiet gap
  int quietGapsWaited;  // of those, the ones that found nothing
};

TEST(KeyGetVal, AValueReadEndsAtTheAnswersZeroByteAndOtherwiseAfterTheQuietGap) {
  // Trace of the third case: after 20 and then 3 with no zero byte, two later requests are made,
  // the second finds nothing, and that quiet gap ends the read with 203. When the zero byte
  // arrives in the last piece, no gap is waited.
  const ValueReadEndCase cases[] = {
      {"an answer ends at its zero byte", {Bytes{'2', '0', '3', 0x00}}, "203", 0, 0},
      {"an answer in pieces is collected up to its zero byte", {B("2"), B("0"), Bytes{'3', 0x00}}, "203", 2, 0},
      {"an answer without a zero byte ends by the quiet rule", {B("20"), B("3")}, "203", 2, 1},
      {"no answer ends when the first-byte time runs out", {}, "", 0, 0},
  };
  const std::pair<const char*, std::function<std::string(KeyChannel&)>> reads[] = {
      {"KeyGetVal", [](KeyChannel& c) { return KeyGetVal(c, kValDpi); }},
      {"KeyGetValWait", [](KeyChannel& c) { return KeyGetValWait(c, kValDpi, 200); }},
  };
  for (const auto& [readName, read] : reads) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(readName) + ": " + c.name);
      PacketPrinterFactory transports;
      transports.script->packets = c.packets;
      test::ChannelParts parts(transports);
      ASSERT_TRUE(parts.channel.KeyOpen());
      EXPECT_EQ(read(parts.channel), c.text);
      // Every later request must have been given exactly the quiet gap as its limit, for both
      // readers.
      EXPECT_EQ(transports.script->laterRequestWaitsMs,
                std::vector<unsigned>(static_cast<std::size_t>(c.laterRequests), kPortReadTiming.quietGapMs));
      EXPECT_EQ(transports.script->emptyLaterRequests, c.quietGapsWaited);
      EXPECT_EQ(parts.clock.sleeps().size(), 1u) << "the fixed wait before the read, and no other";
    }
  }
}

}  // namespace
}  // namespace vorn
