/*
 * Checks RfidOperations against a scripted printer. Each test builds an RfidFixture for one model
 * with a queue of answer pieces, calls an operation, and compares the lines written, the messages
 * reported, the virtual sleeps and the times of the writes. StampedFactory's transports record the
 * virtual clock at each write, so msAt can tell lines sent before a wait from lines sent after it.
 * The cases pin the line order of each model, the verdict for each kind of answer, the input
 * checks that run before the channel opens, and that every operation ends with the channel closed
 * and opens it again with the same handle.
 */
#include "params/rfid_operations.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "protocol/channel_fixture.h"

namespace vorn {
namespace {

using test::B;
using test::KeyLine;
using test::PrinterScript;
using test::ScriptedTransport;

// A scripted printer that also notes the virtual time of each write, so a test
// can tell which lines went out before a wait and which after it.
class StampedFactory : public TransportFactory {
 public:
  // Each write stamps the factory's clock before it is passed on, so a failed write is stamped
  // too. The clock must be set before the first write, which RfidFixture does in its constructor.
  class Stamped : public ScriptedTransport {
   public:
    Stamped(std::shared_ptr<PrinterScript> script, StampedFactory& factory)
        : ScriptedTransport(std::move(script)), factory_(factory) {}
    int write(std::span<const std::uint8_t> bytes, std::size_t& sent) override {
      factory_.stamps.push_back(factory_.clock->now());
      return ScriptedTransport::write(bytes, sent);
    }

   private:
    StampedFactory& factory_;
  };
  // Every transport the channel creates shares the factory's one script, so queued answers,
  // recorded writes and the open count carry over when the channel is reopened.
  std::unique_ptr<Transport> create(const PortSpec&) override { return std::make_unique<Stamped>(script, *this); }

  std::shared_ptr<PrinterScript> script = std::make_shared<PrinterScript>();
  std::vector<WallTime> stamps;
  const Clock* clock = nullptr;
};

// The RFID operations of one model against a scripted printer; the messages
// they report, in order.
struct RfidFixture {
  // Members are initialised in declaration order, so transports, parts and report already exist
  // when operations is built from them. Each piece answers one read in turn, and the tests begin
  // their queues with an empty piece for the drain before the command.
  explicit RfidFixture(std::string_view model, std::deque<Bytes> pieces = {})
      : operations(parts.channel, model, report) {
    transports.clock = &parts.clock;
    transports.script->pieces = std::move(pieces);
  }
  PrinterScript& script() { return *transports.script; }
  // Milliseconds from the first write to write `index`.
  long long msAt(std::size_t index) const {
    // Both stamps are read with at(), so asking for an index past the number of writes throws.
    // Lines sent after the write-and-verify wait come out as 3000.
    return std::chrono::duration_cast<std::chrono::milliseconds>(transports.stamps.at(index) - transports.stamps.at(0))
        .count();
  }

  StampedFactory transports;
  test::ChannelParts parts{transports};
  std::vector<RfidMessage> messages;
  RfidOperations::Report report = [this](const RfidMessage& message) { messages.push_back(message); };
  RfidOperations operations;
};

const Bytes kDoPrint = KeyLine("do \"rfid_print\"\r\n");
const Bytes kCls = B("CLS\r\n");
const Bytes kHeader = B("! 0 200 200 240 1\r\n");
const Bytes kPrint = B("PRINT\r\n");
// Builds the setval line for "rfid_wr" with the value in quotes, for example "r,h,2,1,12" for a
// 12-length read.
Bytes SetWr(std::string_view value) { return KeyLine("setval \"rfid_wr\" \"" + std::string(value) + "\"\r\n"); }

// Both build a message with no arguments; only Error sets the error flag.
RfidMessage Info(const char* key) { return {false, key, {}}; }
RfidMessage Error(const char* key) { return {true, key, {}}; }

// Every answer form of a read: its verdict, the data shown and logged.
TEST(RfidOperations, ReadAnswerFormsGiveTheirVerdicts) {
  struct Case {
    const char* what;
    std::deque<Bytes> pieces;
    std::optional<std::string> data;
    RfidMessage message;
  };
  // Any answer other than those listed counts as data, including "ERROR" in capitals. "NG"
  // followed by a NUL byte, lower-case "error" and no answer all give the failure message and no
  // data.
  const Case cases[] = {
      {"data", {{}, B("E2801160")}, "E2801160", Info(kRfidReadDone)},
      {"ERROR is data", {{}, B("ERROR")}, "ERROR", Info(kRfidReadDone)},
      {"NG 00", {{}, B(std::string_view("NG\0", 3))}, std::nullopt, Error(kRfidReadFailed)},
      {"error", {{}, B("error")}, std::nullopt, Error(kRfidReadFailed)},
      {"no answer", {}, std::nullopt, Error(kRfidReadFailed)},
  };
  for (const Case& c : cases) {
    RfidFixture rfid("Rowan", c.pieces);
    EXPECT_EQ(rfid.operations.readTag("8"), c.data) << c.what;
    EXPECT_EQ(rfid.messages, std::vector<RfidMessage>{c.message}) << c.what;
    // The channel is closed (and the printer object gone) whatever the answer.
    EXPECT_NE(rfid.parts.printers.PrtWriteData(B("x")), kPrtOk) << c.what;
  }
}

TEST(RfidOperations, ReadSendsTheLinesOfTheModelBeforeItsWait) {
  struct Case {
    const char* model;
    std::vector<Bytes> writes;
  };
  // Rowan sends CLS and the setval line after the "do" line. Rowan-R sends the setval line first,
  // then the header and PRINT. On both models every line is stamped 0 ms after the first write, so
  // all of them go out before the wait.
  const Case cases[] = {
      {"Rowan", {kDoPrint, kCls, SetWr("r,h,2,1,12")}},
      {"Rowan-R", {kDoPrint, SetWr("r,h,2,1,12"), kHeader, kPrint}},
  };
  for (const Case& c : cases) {
    RfidFixture rfid(c.model, {{}, B("0011")});
    ASSERT_TRUE(rfid.operations.readTag("12")) << c.model;
    EXPECT_EQ(rfid.script().writes, c.writes) << c.model;
    EXPECT_EQ(rfid.msAt(c.writes.size() - 1), 0) << c.model;
    // 1000 ms in steps of 50; the poll's first pass finds the answer.
    EXPECT_EQ(rfid.parts.clock.sleeps(), std::vector<int>(20, 50)) << c.model;
  }
}

TEST(RfidOperations, ReadPollEndsAfterFiveSeconds) {
  RfidFixture rfid("Rowan");
  // No pieces are queued, so each pass of the poll finds nothing and readTag returns no data once
  // the 5000 ms are up.
  EXPECT_EQ(rfid.operations.readTag("12"), std::nullopt);
  // 20 steps of the wait, then passes 50 ms apart until 5000 ms have gone.
  EXPECT_EQ(rfid.parts.clock.sleeps(), std::vector<int>(20 + 100, 50));
}

TEST(RfidOperations, BadReadLengthSendsNothing) {
  // Lengths 4, 8 and 12 are accepted elsewhere in this file, while 0, 13, 7 and an empty text are
  // refused here with a message carrying "12". The open count stays 0 for both calls, so the check
  // runs before the channel is opened.
  for (const char* typed : {"0", "13", "7", ""}) {
    RfidFixture rfid("Rowan");
    EXPECT_EQ(rfid.operations.readTag(typed), std::nullopt);
    EXPECT_EQ(rfid.operations.writeAndVerifyTag(typed, "ABCD"), std::nullopt);
    const RfidMessage bad{true, kRfidBadReadLength, {"12"}};
    EXPECT_EQ(rfid.messages, (std::vector<RfidMessage>{bad, bad})) << typed;
    EXPECT_EQ(rfid.script().opens, 0) << typed;
  }
}

TEST(RfidOperations, WriteOnlyReadsSixBytesAfterThreeSeconds) {
  struct Case {
    const char* what;
    Bytes answer;
    const char* key;
  };
  // Six-byte answers are judged by their first word. On its own, lower-case "ok" means the tag was
  // written and "NG" means it failed, while "OK" in capitals and "error" only report that the
  // write was sent. All six cases sleep 60 times 50 ms, that is 3000 ms.
  const Case cases[] = {
      {"ok 00 ok 00", B(std::string_view("ok\0ok\0", 6)), kRfidWriteOk},
      {"NG 00 NG 00", B(std::string_view("NG\0NG\0", 6)), kRfidWriteFailed},
      {"OK", B("OK"), kRfidWriteSent},
      {"ok", B("ok"), kRfidWriteOk},
      {"NG", B("NG"), kRfidWriteFailed},
      {"error", B("error"), kRfidWriteSent},
  };
  for (const Case& c : cases) {
    // The drain before the command finds nothing.
    RfidFixture rfid("Rowan", {{}, c.answer});
    rfid.operations.writeTag("ABCD0123");
    EXPECT_EQ(rfid.messages, std::vector<RfidMessage>{Info(c.key)}) << c.what;
    EXPECT_EQ(rfid.script().writes, (std::vector<Bytes>{kDoPrint, kCls, SetWr("w,h,2,1,ABCD0123")})) << c.what;
    EXPECT_EQ(rfid.parts.clock.sleeps(), std::vector<int>(60, 50)) << c.what;
  }
}

// Data that is not hexadecimal of even length is refused with its message
// before the channel is opened: nothing is sent, nothing is waited for.
TEST(RfidOperations, DataThatIsNotHexadecimalIsRefusedAndNothingIsSent) {
  // "ABCXZ1" has letters that are not hexadecimal, "ABC" has an odd length and "AB-C" has a sign
  // that is not hexadecimal.
  for (const char* data : {"ABCXZ1", "ABC", "AB-C"}) {
    RfidFixture write("Rowan");
    write.operations.writeTag(data);
    EXPECT_EQ(write.messages, std::vector<RfidMessage>{Error(kRfidBadHexData)}) << data;
    EXPECT_TRUE(write.script().writes.empty()) << data;
    EXPECT_TRUE(write.parts.clock.sleeps().empty()) << data;

    RfidFixture verify("Rowan");
    EXPECT_EQ(verify.operations.writeAndVerifyTag("4", data), std::nullopt) << data;
    EXPECT_EQ(verify.messages, std::vector<RfidMessage>{Error(kRfidBadHexData)}) << data;
    EXPECT_TRUE(verify.script().writes.empty()) << data;
  }
}

// The combined command on most models; a write and a read on a split model,
// which also sends its header and "PRINT" only after the wait.
TEST(RfidOperations, WriteAndVerifySplitAndCombined) {
  struct Case {
    const char* model;
    std::vector<Bytes> writes;
    std::size_t beforeWait;
  };
  // The combined line carries the read length before the data, and the data is sent as typed. The
  // answer in lower case still counts as written, so the comparison ignores case. On Rowan-R the
  // first three lines go out at 0 ms, and the header and PRINT follow at 3000 ms.
  const Case cases[] = {
      {"Rowan", {kDoPrint, kCls, SetWr("s,h,2,1,4,ABcd0123")}, 3},
      {"Rowan-R", {kDoPrint, SetWr("w,h,2,1,ABcd0123"), SetWr("r,h,2,1,4"), kHeader, kPrint}, 3},
  };
  for (const Case& c : cases) {
    RfidFixture rfid(c.model, {{}, B("abcd0123")});
    EXPECT_EQ(rfid.operations.writeAndVerifyTag("4", "ABcd0123"), "abcd0123") << c.model;
    EXPECT_EQ(rfid.messages, std::vector<RfidMessage>{Info(kRfidWriteOk)}) << c.model;
    EXPECT_EQ(rfid.script().writes, c.writes) << c.model;
    for (std::size_t at = 0; at < c.writes.size(); ++at) {
      EXPECT_EQ(rfid.msAt(at), at < c.beforeWait ? 0 : 3000) << c.model << " write " << at;
    }
  }
}

TEST(RfidOperations, VerifyThatReadsOtherDataOrNothingOnlyReportsTheWrite) {
  struct Case {
    const char* what;
    std::deque<Bytes> pieces;
    std::optional<std::string> dataRead;
    RfidMessage message;
  };
  // Data read back that differs from what was written is returned, but the write is only reported
  // as sent. "NG" with a NUL or "error" reports a failed write as information rather than as an
  // error, and no answer reports the write as sent.
  const Case cases[] = {
      {"other data", {{}, B("ABCD0124")}, "ABCD0124", Info(kRfidWriteSent)},
      {"NG 00", {{}, B(std::string_view("NG\0", 3))}, std::nullopt, Info(kRfidWriteFailed)},
      {"error", {{}, B("error")}, std::nullopt, Info(kRfidWriteFailed)},
      {"no answer", {}, std::nullopt, Info(kRfidWriteSent)},
  };
  for (const Case& c : cases) {
    RfidFixture rfid("Rowan", c.pieces);
    EXPECT_EQ(rfid.operations.writeAndVerifyTag("4", "ABCD0123"), c.dataRead) << c.what;
    EXPECT_EQ(rfid.messages, std::vector<RfidMessage>{c.message}) << c.what;
  }
}

TEST(RfidOperations, LevelWritesCheckTheirLimitsBeforeSending) {
  struct Case {
    const RfidLevel* level;
    const char* typed;
    std::vector<Bytes> writes;
    RfidMessage message;
  };
  // Power takes 0 to 150 and RSSI takes 0 to 255, and the typed value is trimmed before it is sent
  // (" 20 " becomes "20"). A value outside its range sends nothing and reports the range message
  // with both bounds as arguments, flagged as information.
  const Case cases[] = {
      {&kRfidPowerLevel, "150", {KeyLine("setval \"rfid_power_level\" \"150\"\r\n")}, Info(kRfidWriteOk)},
      {&kRfidPowerLevel, " 20 ", {KeyLine("setval \"rfid_power_level\" \"20\"\r\n")}, Info(kRfidWriteOk)},
      {&kRfidPowerLevel, "151", {}, {false, kRfidPowerRange, {"0", "150"}}},
      {&kRfidPowerLevel, "-1", {}, {false, kRfidPowerRange, {"0", "150"}}},
      {&kRfidRssiLevel, "255", {KeyLine("setval \"rfid_rssi_level\" \"255\"\r\n")}, Info(kRfidWriteOk)},
      {&kRfidRssiLevel, "256", {}, {false, kRfidRssiRange, {"0", "255"}}},
  };
  for (const Case& c : cases) {
    RfidFixture rfid("Rowan", {{}, B(std::string_view("OK\0", 3))});
    rfid.operations.writeLevel(*c.level, c.typed);
    EXPECT_EQ(rfid.script().writes, c.writes) << c.typed;
    EXPECT_EQ(rfid.messages, std::vector<RfidMessage>{c.message}) << c.typed;
  }
}

TEST(RfidOperations, ParameterReadAsksForTheVersionOnlyOnVersionModels) {
  // Rowan answers two getvals and asks for no version. Rowan-R gets only the power answer: RSSI is
  // left empty and the version, asked last, is an empty text rather than absent, and no message is
  // reported.
  RfidFixture plain("Rowan", {{}, B(std::string_view("20\0", 3)), B(std::string_view("7\0", 2))});
  const RfidParameters read = plain.operations.readParameters();
  EXPECT_EQ(read.power, "20");
  EXPECT_EQ(read.rssi, "7");
  EXPECT_EQ(read.version, std::nullopt);
  EXPECT_EQ(plain.script().writes.size(), 2u);

  RfidFixture withVersion("Rowan-R", {{}, B(std::string_view("20\0", 3))});
  const RfidParameters unanswered = withVersion.operations.readParameters();
  EXPECT_EQ(unanswered.power, "20");
  EXPECT_EQ(unanswered.rssi, "");
  EXPECT_EQ(unanswered.version, std::optional<std::string>(""));
  EXPECT_EQ(withVersion.script().writes.back(), KeyLine("getval \"rfid_version\"\r\n"));
  EXPECT_TRUE(withVersion.messages.empty());
}

TEST(RfidOperations, FailedSendsAndOpensEndWithTheChannelClosed) {
  RfidFixture failedWrite("Rowan");
  // With every write failing, calibrate reports that the send failed and writeTag reports that the
  // write failed. Once writes succeed again, a direct write still fails because the operation left
  // the channel closed.
  failedWrite.script().writeResult = kPrtIoError;
  failedWrite.operations.calibrate();
  failedWrite.operations.writeTag("AB");
  EXPECT_EQ(failedWrite.messages, (std::vector<RfidMessage>{Error(kRfidSendFailed), Error(kRfidWriteFailed)}));
  failedWrite.script().writeResult = kPrtOk;
  EXPECT_NE(failedWrite.parts.printers.PrtWriteData(B("x")), kPrtOk);

  RfidFixture failedOpen("Rowan");
  // A failed open is reported only by the channel's own error box; the operation adds no message
  // of its own.
  failedOpen.script().openResult = kPrtPortNotFound;
  EXPECT_EQ(failedOpen.operations.readTag("12"), std::nullopt);
  // The channel's own box, nothing from the operation.
  EXPECT_TRUE(failedOpen.messages.empty());
  EXPECT_EQ(failedOpen.parts.errorBoxes().size(), 1u);
}

TEST(RfidOperations, EachOperationOpensAgainWithTheSameHandle) {
  // Each read drains the line before and after its answer.
  RfidFixture rfid("Rowan", {{}, B("0011"), {}, {}, B("0022")});
  const PrinterHandle handle = rfid.parts.printers.PrtGetPrinter();
  EXPECT_EQ(rfid.operations.readTag("4"), "0011");
  EXPECT_EQ(rfid.operations.readTag("4"), "0022");
  rfid.operations.calibrate();
  // Three operations give three opens, and the printer handle is the one taken before the first of
  // them.
  EXPECT_EQ(rfid.script().opens, 3);
  EXPECT_EQ(rfid.parts.printers.PrtGetPrinter(), handle);
  EXPECT_EQ(rfid.script().writes.back(), KeyLine("do \"rfid_calibrate\"\r\n"));
  EXPECT_EQ(rfid.messages.back(), Info(kRfidSentWait));
}

}  // namespace
}  // namespace vorn
