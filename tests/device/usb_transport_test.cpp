/*
 * In these tests ScriptedLink takes the place of the USB link. It answers claim, send and receive
 * from queues in a Script shared with the test, and records every request, every byte taken and
 * every halt cleared. ScriptedOpener hands the transport such a link, or a scripted failure for
 * the device open, always under one fixed device name and path. Fixture wires a script, a virtual
 * clock and the transport together. Each test fills the queues, calls open, write or read and
 * compares what was recorded. When a queue runs out, claims and sends succeed in full and receives
 * time out.
 */
#include "device/usb_transport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

#include "device/result_codes.h"

// The USB transport's own logic over scripted bulk transfers: how writes are
// cut into chunks and resumed, how reads take whole packets and keep the
// surplus, what a stall, a timeout, a vanished device or a busy interface
// become, and how many bytes a failure reports as moved.
namespace vorn {
namespace {

// The packet size ScriptedLink reports for its IN endpoint; reads ask for whole multiples of it.
constexpr std::size_t kPacket = 64;
// From the cases, 16384: the message for two chunks speaks of 16384 of 32768 bytes.
constexpr std::size_t kChunk = UsbTransport::kWriteChunkBytes;

// A scripted transfer result holds the status, the bytes moved and the link's error text, which
// the transport quotes, as in "cannot open the printer: Pipe error".
UsbResult Ok(std::size_t transferred = 0) { return {UsbStatus::kOk, transferred, {}}; }
UsbResult Timeout(std::size_t transferred = 0) { return {UsbStatus::kTimeout, transferred, "Operation timed out"}; }
UsbResult Failure(UsbStatus status, std::size_t transferred = 0) { return {status, transferred, "Pipe error"}; }

// One request the transport made of the link: its size and its time limit.
struct Request {
  std::size_t size;
  unsigned timeoutMs;
  bool operator==(const Request&) const = default;
  friend void PrintTo(const Request& request, std::ostream* out) {
    *out << "{" << request.size << ", " << request.timeoutMs << "ms}";
  }
};

// What the scripted printer does, and what was asked of it. Shared between
// the test and the link the transport owns.
struct Script {
  // The queued results for the next claims and sends, used front first.
  std::deque<UsbResult> claims;
  std::deque<UsbResult> sends;
  std::deque<std::pair<UsbResult, std::vector<std::uint8_t>>> receives;  // result and the bytes delivered
  // False describes a printer with no IN endpoint; a read then returns nothing without asking the
  // link.
  bool canAnswer = true;
  // Each send and each receive request, in order, with its size and time limit.
  std::vector<Request> sent;
  std::vector<Request> received;
  // The bytes the printer took, cut at each send's transferred count, so a resend shows up as
  // duplicated data.
  std::vector<std::uint8_t> bytesSent;
  // Counts of calls, checked after open, close and stalls.
  int releases = 0;
  int haltsCleared = 0;
  int sendHaltsCleared = 0;
  int opens = 0;
};

// The link the transport owns; it holds the script through a shared pointer, so the test can still
// read and fill the script after handing the link over.
class ScriptedLink : public UsbBulkLink {
 public:
  explicit ScriptedLink(std::shared_ptr<Script> script) : script_(std::move(script)) {}

  UsbResult claim() override { return next(script_->claims, Ok()); }
  void release() override { ++script_->releases; }
  UsbResult send(std::span<const std::uint8_t> bytes, unsigned timeoutMs) override {
    script_->sent.push_back({bytes.size(), timeoutMs});
    const UsbResult result = next(script_->sends, Ok(bytes.size()));
    script_->bytesSent.insert(script_->bytesSent.end(), bytes.begin(),
                              bytes.begin() + static_cast<std::ptrdiff_t>(std::min(result.transferred, bytes.size())));
    return result;
  }
  UsbResult receive(std::span<std::uint8_t> buffer, unsigned timeoutMs) override {
    script_->received.push_back({buffer.size(), timeoutMs});
    // An empty queue behaves like a printer that says nothing until the time limit.
    if (script_->receives.empty()) {
      return Timeout();
    }
    auto [result, bytes] = script_->receives.front();
    script_->receives.pop_front();
    // Flags a request smaller than the scripted packet, then copies and reports no more than fits.
    EXPECT_LE(bytes.size(), buffer.size()) << "a bulk transfer never delivers more than it was given room for";
    std::copy_n(bytes.begin(), std::min(bytes.size(), buffer.size()), buffer.begin());
    result.transferred = std::min(bytes.size(), buffer.size());
    return result;
  }
  void clearReceiveHalt() override { ++script_->haltsCleared; }
  void clearSendHalt() override { ++script_->sendHaltsCleared; }
  bool canAnswer() const override { return script_->canAnswer; }
  std::size_t receivePacketSize() const override { return kPacket; }

 private:
  // The next scripted result, or otherwise when the script has run out.
  static UsbResult next(std::deque<UsbResult>& queue, UsbResult otherwise) {
    if (queue.empty()) {
      return otherwise;
    }
    UsbResult result = queue.front();
    queue.pop_front();
    return result;
  }
  std::shared_ptr<Script> script_;
};

class ScriptedOpener : public UsbLinkOpener {
 public:
  ScriptedOpener(std::shared_ptr<Script> script, UsbResult failure) : script_(std::move(script)), failure_(failure) {}
  // Counts each attempt. A scripted failure comes back with the name and path filled in and no
  // link, so the transport can word its message.
  UsbOpening openPrinter() override {
    ++script_->opens;
    UsbOpening opening;
    opening.name = "USB printer VID_2E7C&PID_9001 (bus 1, address 4)";
    opening.devicePath = "/dev/bus/usb/001/004";
    if (failure_.status != UsbStatus::kOk) {
      opening.failure = failure_;
      return opening;
    }
    opening.link = std::make_unique<ScriptedLink>(script_);
    return opening;
  }

 private:
  std::shared_ptr<Script> script_;
  UsbResult failure_;
};

// Bytes 0, 1, 2 and so on, so any lost, reordered or repeated byte shows; being uint8_t, the
// values wrap after 255.
std::vector<std::uint8_t> Numbered(std::size_t count) {
  std::vector<std::uint8_t> bytes(count);
  std::iota(bytes.begin(), bytes.end(), std::uint8_t{0});
  return bytes;
}

// count numbered bytes followed by fillCount copies of fill; (2, 3, 0xEE) gives 00 01 EE EE EE.
std::vector<std::uint8_t> NumberedThenFill(std::size_t count, std::size_t fillCount, std::uint8_t fill) {
  std::vector<std::uint8_t> bytes(count + fillCount, fill);
  std::iota(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count), std::uint8_t{0});
  return bytes;
}

struct Fixture {
  // Members are built in declaration order, so script and clock exist before port is built from
  // them, even though the initializer list names only port.
  explicit Fixture(UsbResult openFailure = Ok()) : port(clock, std::make_unique<ScriptedOpener>(script, openFailure)) {}
  std::shared_ptr<Script> script = std::make_shared<Script>();
  VirtualClock clock;
  UsbTransport port;
};

// ---- Opening: the printer as found, and an interface another program holds.

struct OpenCase {
  const char* name;
  UsbResult openFailure;
  std::vector<UsbResult> claims;
  int result;
  // The sleeps, in milliseconds, that the virtual clock recorded during open.
  std::vector<int> sleeps;
  const char* errorPart;  // in lastError(); empty for success

  friend void PrintTo(const OpenCase& entry, std::ostream* out) { *out << entry.name; }
};

class UsbOpenTest : public testing::TestWithParam<OpenCase> {};

TEST_P(UsbOpenTest, OpensOrSaysWhy) {
  const OpenCase& entry = GetParam();
  Fixture fixture(entry.openFailure);
  // Queued before open, which is what first calls claim.
  fixture.script->claims.assign(entry.claims.begin(), entry.claims.end());

  EXPECT_EQ(fixture.port.open(), entry.result);
  // A busy claim is retried after a 100 ms sleep: two busy answers and then a free one open after
  // {100, 100}. Five busy answers give kPrtPortBusy after four sleeps, so the sixth scripted Ok is
  // never reached. Any other claim failure gives up at once.
  EXPECT_EQ(fixture.clock.sleeps(), entry.sleeps);
  const std::string error = fixture.port.lastError();
  // Success must leave no error text.
  if (entry.result == kPrtOk) {
    EXPECT_EQ(error, "");
    fixture.port.close();
    EXPECT_EQ(fixture.script->releases, 1) << "a claimed interface goes back to the printer driver";
  } else {
    EXPECT_NE(error.find(entry.errorPart), std::string::npos) << error;
    EXPECT_EQ(fixture.script->releases, 0) << "nothing was claimed";
    std::size_t count = 9;
    std::vector<std::uint8_t> bytes(4);
    // A failed open leaves no link, so a write is refused as not open.
    EXPECT_EQ(fixture.port.write(bytes, count), kPrtNotOpen);
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Printers, UsbOpenTest,
    testing::Values(
        OpenCase{"ClaimedAtOnce", Ok(), {}, kPrtOk, {}, ""},
        OpenCase{"BusyTwiceThenFree",
                 Ok(),
                 {Failure(UsbStatus::kBusy), Failure(UsbStatus::kBusy), Ok()},
                 kPrtOk,
                 {100, 100},
                 ""},
        OpenCase{"BusyEveryTime",
                 Ok(),
                 {Failure(UsbStatus::kBusy), Failure(UsbStatus::kBusy), Failure(UsbStatus::kBusy),
                  Failure(UsbStatus::kBusy), Failure(UsbStatus::kBusy), Ok()},
                 kPrtPortBusy,
                 {100, 100, 100, 100},
                 "USB printer VID_2E7C&PID_9001 (bus 1, address 4): the printer is in use by another program"},
        OpenCase{"ClaimRefused", Ok(), {Failure(UsbStatus::kAccess)}, kPrtPermissionDenied, {},
                 "permission denied on /dev/bus/usb/001/004"},
        OpenCase{"GoneWhileClaiming", Ok(), {Failure(UsbStatus::kNoDevice)}, kPrtPortNotFound, {},
                 "the printer went away while it was being opened"},
        OpenCase{"OtherClaimFailure", Ok(), {Failure(UsbStatus::kFailed)}, kPrtIoError, {},
                 "cannot open the printer: Pipe error"},
        OpenCase{"DeviceNodeRefused", Failure(UsbStatus::kAccess), {}, kPrtPermissionDenied, {},
                 "permission denied on /dev/bus/usb/001/004; install the udev rule"},
        OpenCase{"NoPrinterAttached", Failure(UsbStatus::kNoPrinter), {}, kPrtPortNotFound, {},
                 "no USB printer found; check the cable"},
        OpenCase{"NoUsbHere", UsbResult{UsbStatus::kUnavailable, 0, "No such device"}, {}, kPrtPortNotFound, {},
                 "no USB printer found (USB cannot be used here: No such device)"}),
    [](const testing::TestParamInfo<OpenCase>& test) { return std::string(test.param.name); });
// clang-format on

// ---- Writes: chunks, a slow printer, and how far a failed write got.

struct WriteCase {
  const char* name;
  std::size_t length;
  std::vector<UsbResult> sends;
  int result;
  // The count write must report as sent, including bytes moved by the failing transfer.
  std::size_t sent;
  // The size of each send the link saw, in order.
  std::vector<std::size_t> requestSizes;
  const char* errorPart;

  friend void PrintTo(const WriteCase& entry, std::ostream* out) { *out << entry.name; }
};

class UsbWriteTest : public testing::TestWithParam<WriteCase> {};

TEST_P(UsbWriteTest, SendsInChunksAndCountsWhatWent) {
  const WriteCase& entry = GetParam();
  Fixture fixture;
  ASSERT_EQ(fixture.port.open(), kPrtOk);
  // Queued after open, so each scripted result answers a chunk of this write.
  fixture.script->sends.assign(entry.sends.begin(), entry.sends.end());
  const auto bytes = Numbered(entry.length);

  // 12345 is a sentinel: every case, even Empty, must overwrite it.
  std::size_t sent = 12345;
  EXPECT_EQ(fixture.port.write(bytes, sent), entry.result) << fixture.port.lastError();
  EXPECT_EQ(sent, entry.sent);
  std::vector<std::size_t> sizes;
  for (const Request& request : fixture.script->sent) {
    sizes.push_back(request.size);
    // Every chunk, resends included, waits up to the same stall limit.
    EXPECT_EQ(request.timeoutMs, static_cast<unsigned>(kPortWriteStallTimeoutMs));
  }
  // Data goes out in chunks of at most kChunk. A timeout that moved some bytes resends from where
  // it stopped: after 1000 bytes of the first chunk, the next requests are a full chunk and then
  // kChunk - 1000. A timeout that moved nothing ends the write with kPrtTimeout.
  EXPECT_EQ(sizes, entry.requestSizes);
  // What the printer took is exactly the start of what was written, nothing twice.
  EXPECT_EQ(fixture.script->bytesSent, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + entry.sent));
  EXPECT_NE(fixture.port.lastError().find(entry.errorPart), std::string::npos) << fixture.port.lastError();
  // A stalled OUT endpoint is cleared, or every later write would stall too.
  const bool stalled = std::any_of(entry.sends.begin(), entry.sends.end(),
                                   [](const UsbResult& result) { return result.status == UsbStatus::kStall; });
  // A write with a stall clears the OUT halt once; any other write clears none.
  EXPECT_EQ(fixture.script->sendHaltsCleared, stalled ? 1 : 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Transfers, UsbWriteTest,
    testing::Values(
        WriteCase{"Empty", 0, {}, kPrtOk, 0, {}, ""},
        WriteCase{"OneChunk", 100, {}, kPrtOk, 100, {100}, ""},
        WriteCase{"ExactlyOneChunk", kChunk, {}, kPrtOk, kChunk, {kChunk}, ""},
        WriteCase{"ThreeChunks", 2 * kChunk + 7, {}, kPrtOk, 2 * kChunk + 7, {kChunk, kChunk, 7}, ""},
        WriteCase{"SlowPrinterTakesPartThenTheRest",
                  2 * kChunk,
                  {Timeout(1000), Ok(kChunk), Ok(kChunk - 1000)},
                  kPrtOk,
                  2 * kChunk,
                  {kChunk, kChunk, kChunk - 1000},
                  ""},
        WriteCase{"StuckPrinter",
                  2 * kChunk,
                  {Ok(kChunk), Timeout(0)},
                  kPrtTimeout,
                  kChunk,
                  {kChunk, kChunk},
                  "the printer stopped taking data after 16384 of 32768 bytes"},
        WriteCase{"UnpluggedPartWay",
                  2 * kChunk,
                  {Ok(kChunk), Failure(UsbStatus::kNoDevice, 512)},
                  kPrtDisconnected,
                  kChunk + 512,
                  {kChunk, kChunk},
                  "the printer was disconnected after 16896 of 32768 bytes"},
        WriteCase{"StalledEndpoint", 10, {Failure(UsbStatus::kStall)}, kPrtIoError, 0, {10},
                  "sending failed after 0 of 10 bytes: Pipe error"}),
    [](const testing::TestParamInfo<WriteCase>& test) { return std::string(test.param.name); });
// clang-format on

// ---- Reads: whole packets, the surplus kept for the next read, the end byte,
// the quiet gap after the first bytes, and the failures.

struct ReadCase {
  const char* name;
  bool canAnswer;
  std::size_t bufferSize;
  std::optional<std::uint8_t> endByte;
  std::vector<std::pair<UsbResult, std::vector<std::uint8_t>>> receives;
  int result;
  std::vector<std::uint8_t> answer;
  // The buffer size asked of the link and the time limit for each request, in order.
  std::vector<Request> requests;
  int haltsCleared;

  friend void PrintTo(const ReadCase& entry, std::ostream* out) { *out << entry.name; }
};

class UsbReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(UsbReadTest, ReadsTheAnswer) {
  const ReadCase& entry = GetParam();
  Fixture fixture;
  fixture.script->canAnswer = entry.canAnswer;
  ASSERT_EQ(fixture.port.open(), kPrtOk);
  // Queued after open, so only the read consumes them.
  fixture.script->receives.assign(entry.receives.begin(), entry.receives.end());

  std::vector<std::uint8_t> buffer(entry.bufferSize);
  // 999 is a sentinel: the read must set the count even when nothing comes.
  std::size_t received = 999;
  // From the expected requests, kPortReadTiming means a first wait of 500 ms and a quiet gap of 30
  // ms.
  EXPECT_EQ(fixture.port.read(buffer, received, kPortReadTiming, entry.endByte), entry.result);
  buffer.resize(received);
  // A short answer is followed by one more request that waits only the gap. A full buffer or the
  // end byte ends the read with no further request. A timeout that delivered bytes still counts as
  // success. A stall fails the read and clears the IN halt. A disconnect fails it but keeps the
  // bytes read so far.
  EXPECT_EQ(buffer, entry.answer);
  ASSERT_EQ(fixture.script->received.size(), entry.requests.size());
  for (std::size_t i = 0; i < entry.requests.size(); ++i) {
    // Requests cover the buffer in whole packets: a 10-byte buffer asks for 64 and a 100-byte one
    // for 128, and with 36 bytes left the second request asks for 64.
    EXPECT_EQ(fixture.script->received[i].size, entry.requests[i].size) << "request " << i;
    // The first request waits for what is left of the first-byte time, later
    // ones only for the quiet gap.
    if (i == 0) {
      EXPECT_LE(fixture.script->received[i].timeoutMs, entry.requests[i].timeoutMs);
      // The first wait may shrink by the time spent before the request, so it is checked within
      // 200 ms below the expected value.
      EXPECT_GT(fixture.script->received[i].timeoutMs, entry.requests[i].timeoutMs - 200);
    } else {
      EXPECT_EQ(fixture.script->received[i].timeoutMs, entry.requests[i].timeoutMs) << "request " << i;
    }
  }
  EXPECT_EQ(fixture.script->haltsCleared, entry.haltsCleared);
}

const std::vector<std::uint8_t> kAbc = {'A', 'B', 'C'};

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Transfers, UsbReadTest,
    testing::Values(
        ReadCase{"NothingComes", true, 10, std::nullopt, {}, kPrtOk, {}, {{64, 500}}, 0},
        ReadCase{"OneShortAnswerThenQuiet",
                 true,
                 10,
                 std::nullopt,
                 {{Ok(), kAbc}},
                 kPrtOk,
                 kAbc,
                 {{64, 500}, {64, 30}},
                 0},
        ReadCase{"AnswerInTwoPacketsFillsTheBuffer",
                 true,
                 100,
                 std::nullopt,
                 {{Ok(), Numbered(64)}, {Ok(), std::vector<std::uint8_t>(36, 0xEE)}},
                 kPrtOk,
                 NumberedThenFill(64, 36, 0xEE),
                 {{128, 500}, {64, 30}},
                 0},
        ReadCase{"EndByteEndsTheRead", true, 10, std::uint8_t{0}, {{Ok(), {'O', 'K', 0}}, {Ok(), kAbc}}, kPrtOk,
                 {'O', 'K', 0}, {{64, 500}}, 0},
        ReadCase{"PrinterWithoutAnswerEndpoint", false, 10, std::nullopt, {{Ok(), kAbc}}, kPrtOk, {}, {}, 0},
        ReadCase{"StallIsClearedForTheNextRead", true, 10, std::nullopt, {{Failure(UsbStatus::kStall), {}}},
                 kPrtIoError, {}, {{64, 500}}, 1},
        ReadCase{"UnpluggedWhileAnswering", true, 10, std::nullopt,
                 {{Ok(), kAbc}, {Failure(UsbStatus::kNoDevice), {}}}, kPrtDisconnected, kAbc, {{64, 500}, {64, 30}},
                 0},
        ReadCase{"TimeoutWithBytesKeepsThem", true, 10, std::nullopt, {{Timeout(), kAbc}}, kPrtOk, kAbc,
                 {{64, 500}, {64, 30}}, 0}),
    [](const testing::TestParamInfo<ReadCase>& test) { return std::string(test.param.name); });
// clang-format on

// A printer that answers more than the buffer holds: the surplus of the
// packet is not lost, the next read starts with it.
TEST(UsbReadSurplusTest, BytesBeyondTheBufferComeWithTheNextRead) {
  Fixture fixture;
  ASSERT_EQ(fixture.port.open(), kPrtOk);
  // One 40-byte packet answers a 16-byte buffer. The transport asks for a whole 64-byte packet, so
  // 24 of the bytes arrive beyond the buffer.
  fixture.script->receives.push_back({Ok(), Numbered(40)});

  std::vector<std::uint8_t> first(16);
  std::size_t received = 0;
  ASSERT_EQ(fixture.port.read(first, received, kPortReadTiming, std::nullopt), kPrtOk);
  EXPECT_EQ(received, 16u);
  EXPECT_EQ(first, Numbered(16));
  EXPECT_EQ(fixture.script->received.size(), 1u) << "a full buffer ends the read";

  std::vector<std::uint8_t> second(64);
  // End byte 20 is among the 24 kept bytes (16 to 39); the read hands back all 24, including those
  // after 20, and asks the link for nothing.
  ASSERT_EQ(fixture.port.read(second, received, kPortReadTiming, std::uint8_t{20}), kPrtOk);
  second.resize(received);
  const auto all = Numbered(40);
  EXPECT_EQ(second, std::vector<std::uint8_t>(all.begin() + 16, all.end()));
  EXPECT_EQ(fixture.script->received.size(), 1u) << "the kept bytes held the end byte: nothing more was asked";

  fixture.port.close();
  ASSERT_EQ(fixture.port.open(), kPrtOk);
  // With nothing kept and the receive queue empty, this read waits out its time limit and returns
  // zero bytes.
  ASSERT_EQ(fixture.port.read(second, received, kPortReadTiming, std::nullopt), kPrtOk);
  EXPECT_EQ(received, 0u) << "a closed port forgets what was kept";
}

}  // namespace
}  // namespace vorn
