#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "config/ini_file_access.h"
#include "core/clock.h"
#include "device/com_registry.h"
#include "device/printer_lib.h"
#include "device/pty_pair.h"
#include "device/result_codes.h"
#include "device/sdk_library.h"
#include "device/system_transports.h"
#include "device/transport.h"
#include "models/product_data.h"
#include "support/temp_dir.h"

// The read-completion rule of every printer port, on real ports and in real
// time: a read that has bytes ends after kPortReadTiming's quiet gap (30 ms),
// one that gets nothing ends with 0 bytes after its timeout (500 ms). The
// pauses below keep wide margins around those numbers, so a busy machine
// cannot make the test fail while a changed rule still does. The waits are cut
// into short slices between which the clock keeps a window alive; a long wait
// must do so several times without the timing changing.

namespace vorn {
namespace {

// Where the test plays the printer: the far end of the port the library opens.
class PrinterEnd {
 public:
  virtual ~PrinterEnd() = default;
  virtual std::string portString() const = 0;
  // Called once the library has opened its side.
  virtual void accept() {}
  virtual void send(std::string_view bytes) = 0;
};

// A serial printer: a pseudo-terminal with a COM number.
class SerialPrinterEnd : public PrinterEnd {
 public:
  explicit SerialPrinterEnd(ComPortRegistry& registry) : number_(registry.addDevice(line_.slavePath()).value()) {}
  std::string portString() const override { return "COM" + std::to_string(number_) + ",BAUDRATE_9600"; }
  void send(std::string_view bytes) override { line_.send(bytes); }

 private:
  test::PtyPair line_;
  int number_;
};

// A network printer: a loopback listener and the connection it accepts.
class TcpPrinterEnd : public PrinterEnd {
 public:
  TcpPrinterEnd() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener_, 1) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      throw std::runtime_error("cannot listen on the loopback interface");
    }
    port_ = ntohs(address.sin_port);
  }
  ~TcpPrinterEnd() override {
    for (int fd : {peer_, listener_}) {
      if (fd >= 0) ::close(fd);
    }
  }
  std::string portString() const override { return "NET,127.0.0.1:" + std::to_string(port_); }
  void accept() override {
    peer_ = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    // Each piece leaves at once instead of waiting for the previous one's acknowledgement.
    const int noDelay = 1;
    if (peer_ < 0 || ::setsockopt(peer_, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay) != 0) {
      throw std::runtime_error("cannot accept the connection");
    }
  }
  void send(std::string_view bytes) override {
    if (::send(peer_, bytes.data(), bytes.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(bytes.size())) {
      throw std::runtime_error("cannot send on the connection");
    }
  }

 private:
  int listener_ = -1;
  int peer_ = -1;
  int port_ = 0;
};

struct Piece {
  int pauseMs;  // after the previous piece
  std::string bytes;
};

struct ReadCompletionCase {
  const char* name;
  std::string first;               // already waiting when the first read starts
  std::vector<Piece> later;        // sent while the reads run
  std::vector<std::string> reads;  // what each read in turn gives
  int firstReadAtLeastMs;          // a lower bound only: a busy machine can only make it longer
  int keptAliveAtLeast;            // how often the waits let the clock keep a window alive, at least
};

const ReadCompletionCase kCases[] = {
    {"pieces 10 ms apart are one answer", "ANS", {{10, "WER-"}, {10, "REST"}}, {"ANSWER-REST"}, 0, 0},
    {"a piece 150 ms late is the next answer", "ANSWER", {{150, "LATE"}}, {"ANSWER", "LATE"}, 0, 0},
    // Half a second in slices of at most 20 ms: far more than 5, however busy the machine.
    {"nothing for half a second gives 0 bytes", "", {}, {""}, 450, 5},
};

enum class PortKind { Serial, Tcp };

std::string PortKindName(PortKind kind) { return kind == PortKind::Serial ? "Serial" : "Tcp"; }
void PrintTo(PortKind kind, std::ostream* out) { *out << PortKindName(kind); }

// The real clock, counting how often a port wait let it keep a window alive.
class KeepAliveCountingClock : public RealClock {
 public:
  void keepAlive() override { ++keepAlives; }
  int keepAlives = 0;
};

using SteadyClock = std::chrono::steady_clock;

// What one run of a case gave, and whether the machine kept the case's
// premise: each piece meant to come within the quiet gap of the bytes before
// it did (a busy machine can delay the sending thread past the gap, and then
// the pieces are rightly two answers).
struct CaseRun {
  std::vector<std::string> answers;
  std::chrono::milliseconds firstReadMs{};
  int keepAlives = 0;
  bool premiseHeld = true;
};

// Runs of a case before its premise is taken as unreachable on this machine.
constexpr int kMostRuns = 10;
// A piece sent this much before the quiet gap ends counts as within it.
constexpr std::chrono::milliseconds kGapMargin{5};

class PortReadTimingTest : public testing::TestWithParam<PortKind> {
 protected:
  std::unique_ptr<PrinterEnd> makePrinterEnd() {
    if (GetParam() == PortKind::Serial) return std::make_unique<SerialPrinterEnd>(registry_);
    return std::make_unique<TcpPrinterEnd>();
  }

  CaseRun runCase(const ReadCompletionCase& c) {
    CaseRun run;
    const auto printer = makePrinterEnd();
    PrinterLibrary library(transports_);
    PrinterHandle handle = 0;
    EXPECT_EQ(library.PrinterCreator(handle, kSdkDefaultModelName), kPrtOk);
    EXPECT_EQ(library.PortOpen(handle, printer->portString()), kPrtOk) << library.lastError();
    printer->accept();
    if (!c.first.empty()) printer->send(c.first);

    const std::chrono::milliseconds quietGap(kPortReadTiming.quietGapMs);
    auto previous = SteadyClock::now();
    std::thread sender([&] {
      for (const Piece& piece : c.later) {
        std::this_thread::sleep_for(std::chrono::milliseconds(piece.pauseMs));
        const auto sent = SteadyClock::now();
        if (std::chrono::milliseconds(piece.pauseMs) < quietGap && sent - previous >= quietGap - kGapMargin) {
          run.premiseHeld = false;
        }
        printer->send(piece.bytes);
        previous = sent;
      }
    });
    clock_.keepAlives = 0;
    const auto start = SteadyClock::now();
    for (std::size_t i = 0; i < c.reads.size(); ++i) {
      std::vector<std::uint8_t> buffer(64);
      std::size_t count = 0;
      EXPECT_EQ(library.ReadData(handle, buffer, count), kPrtOk) << library.lastError();
      if (i == 0) run.firstReadMs = std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - start);
      run.answers.emplace_back(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(count));
    }
    sender.join();
    library.PortClose(handle);
    run.keepAlives = clock_.keepAlives;
    return run;
  }

  test::TempDir dir_;
  IniFiles ini_;
  ComPortRegistry registry_{ini_, (dir_ / "ComPorts.ini").string(), (dir_ / "by-id").string() + "/"};
  KeepAliveCountingClock clock_;
  SystemTransportFactory transports_{registry_, clock_};
};

TEST_P(PortReadTimingTest, AnAnswerEndsAfterItsQuietGap) {
  for (const ReadCompletionCase& c : kCases) {
    SCOPED_TRACE(c.name);
    CaseRun run;
    for (int attempt = 0; attempt < kMostRuns; ++attempt) {
      run = runCase(c);
      if (run.premiseHeld) break;
    }
    ASSERT_TRUE(run.premiseHeld) << "the machine never sent the pieces within the quiet gap";
    EXPECT_EQ(run.answers, c.reads);
    EXPECT_GE(run.firstReadMs.count(), c.firstReadAtLeastMs);
    EXPECT_GE(run.keepAlives, c.keptAliveAtLeast);
  }
}

INSTANTIATE_TEST_SUITE_P(Ports, PortReadTimingTest, testing::Values(PortKind::Serial, PortKind::Tcp),
                         [](const testing::TestParamInfo<PortKind>& test) { return PortKindName(test.param); });

}  // namespace
}  // namespace vorn
