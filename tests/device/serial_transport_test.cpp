/*
 * Runs the serial transport against a pseudo-terminal. Each test's fixture registers the pty's
 * slave device in a port registry kept in a temporary directory; that gives the device a COM
 * number, and the fixture builds a transport for that number while the test plays the printer at
 * the master end. The tests cover writes reaching the line, the raw eight-none-one line setup at
 * several rates, and reads that join pieces, stop at a full buffer or a quiet gap, or drop bytes
 * sent while the port was closed. They also cover the errors for a hang-up, a busy line, a closed
 * port and each kind of failed open. The fixture's members depend on one another in declaration
 * order: the registry needs the directory and the ini store, and the port needs the registry and
 * the number.
 */
#include "device/serial_transport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <termios.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "device/pty_pair.h"
#include "device/result_codes.h"
#include "device/unprivileged_run.h"
#include "support/temp_dir.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<std::uint8_t>;

// One byte per character, so a text command can be handed to write as it stands.
Bytes BytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Goes through the same parser as any other port string; number 3 with the default rate gives
// "COM3,BAUDRATE_9600".
PortSpec ComPort(int number, int baudRate = 9600) {
  return *ParsePortString("COM" + std::to_string(number) + ",BAUDRATE_" + std::to_string(baudRate));
}

// Far longer than any test needs: it only matters when the code under test is wrong.
constexpr int kPatientMs = 5000;

// Members are built in declaration order, so the registry, the pty and the number already exist
// when port_ is constructed; port_ is not opened until a test calls open.
class SerialTransportTest : public testing::Test {
 protected:
  // What a read gives: its result and the bytes.
  std::pair<int, std::string> readFrom(SerialTransport& port, std::size_t capacity, const ReadTiming& timing) {
    Bytes buffer(capacity);
    std::size_t received = 0;
    const int result = port.read(buffer, received, timing, std::nullopt);
    // The buffer was sized to capacity; cutting it at received makes the test compare exactly the
    // bytes the read reported.
    return {result, std::string(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(received))};
  }

  test::TempDir dir_;
  RealClock clock_;
  IniFiles ini_;
  // Both the registry file and the by-id directory sit under the test's temporary directory, which
  // the permission test later opens to other users.
  ComPortRegistry registry_{ini_, (dir_ / "ComPorts.ini").string(), (dir_ / "by-id").string() + "/"};
  test::PtyPair pty_;
  // The number the registry hands out for the pty's slave path; every port string in these tests
  // reaches the pty through it.
  const int number_ = registry_.addDevice(pty_.slavePath()).value();
  SerialTransport port_{ComPort(number_), registry_, clock_};
};

TEST_F(SerialTransportTest, WritesReachTheLine) {
  ASSERT_EQ(port_.open(), kPrtOk) << port_.lastError();
  const Bytes command = BytesOf("~!T\r\n");
  std::size_t sent = 0;
  EXPECT_EQ(port_.write(command, sent), kPrtOk);
  // The whole five-byte command counts as sent, and the master end then sees the same bytes,
  // unchanged by the raw line.
  EXPECT_EQ(sent, command.size());
  EXPECT_EQ(pty_.receive(command.size()), "~!T\r\n");
  EXPECT_EQ(port_.lastError(), "");
}

// A baud rate as written in the port string, paired with the termios speed constant the line must
// have after the open.
struct LineCase {
  int baudRate;
  speed_t speed;

  friend void PrintTo(const LineCase& line, std::ostream* out) { *out << line.baudRate; }
};

class SerialLineSetupTest : public SerialTransportTest, public testing::WithParamInterface<LineCase> {};

// The master side of a pseudo-terminal reports the slave's line settings.
TEST_P(SerialLineSetupTest, LineIsRawEightNoneOneWithoutFlowControl) {
  // Settings another program left behind must not survive the open.
  termios line{};
  ASSERT_EQ(tcgetattr(pty_.master(), &line), 0);
  // Dirties the line first: parity, two stop bits, hardware and software flow control, canonical
  // mode and echo. Each check below then proves that the open cleared what it found.
  line.c_cflag |= PARENB | CSTOPB | CRTSCTS;
  line.c_iflag |= IXON | IXOFF;
  line.c_lflag |= ICANON | ECHO;
  ASSERT_EQ(tcsetattr(pty_.master(), TCSANOW, &line), 0);

  // A separate transport at the case's rate; the fixture's port_ stays closed in this test, so the
  // line is free for it.
  SerialTransport port(ComPort(number_, GetParam().baudRate), registry_, clock_);
  ASSERT_EQ(port.open(), kPrtOk) << port.lastError();
  ASSERT_EQ(tcgetattr(pty_.master(), &line), 0);
  EXPECT_EQ(cfgetispeed(&line), GetParam().speed);
  EXPECT_EQ(cfgetospeed(&line), GetParam().speed);
  // CSIZE masks the character-size bits, which must say eight data bits.
  EXPECT_EQ(line.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(line.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
  EXPECT_EQ(line.c_iflag & (IXON | IXOFF), 0u);
  EXPECT_EQ(line.c_lflag & (ICANON | ECHO), 0u);
}

// The test name ends in the rate, for example .../9600, instead of a parameter index.
INSTANTIATE_TEST_SUITE_P(Rates, SerialLineSetupTest,
                         testing::Values(LineCase{4800, B4800}, LineCase{9600, B9600}, LineCase{115200, B115200}),
                         [](const testing::TestParamInfo<LineCase>& test) {
                           return std::to_string(test.param.baudRate);
                         });

TEST_F(SerialTransportTest, AnswerInTwoPiecesIsReadTogether) {
  ASSERT_EQ(port_.open(), kPrtOk) << port_.lastError();
  pty_.send("ANSWER-");
  // The rest comes about 20 ms later from another thread, while the read below is already waiting.
  std::thread printer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    pty_.send("REST\r\n");
  });
  // A quiet gap far longer than the pause between the pieces.
  const auto [result, bytes] = readFrom(port_, 64, {kPatientMs, 1000});
  // Joined before the checks, so the thread never outlives the fixture's pty.
  printer.join();
  EXPECT_EQ(result, kPrtOk);
  EXPECT_EQ(bytes, "ANSWER-REST\r\n");
}

TEST_F(SerialTransportTest, FullBufferEndsTheReadAndTheRestComesNext) {
  ASSERT_EQ(port_.open(), kPrtOk) << port_.lastError();
  pty_.send("0123456789");
  // A 4-byte buffer ends the read as soon as it is full, even with a five-second quiet gap, giving
  // "0123".
  EXPECT_EQ(readFrom(port_, 4, {kPatientMs, kPatientMs}), std::make_pair(int{kPrtOk}, std::string("0123")));
  // The other six bytes stayed on the line; this read takes them and ends after a 30 ms gap.
  EXPECT_EQ(readFrom(port_, 64, {kPatientMs, 30}), std::make_pair(int{kPrtOk}, std::string("456789")));
}

TEST_F(SerialTransportTest, SilentLineGivesNoBytes) {
  ASSERT_EQ(port_.open(), kPrtOk) << port_.lastError();
  // With nothing sent, the read gives up after its 50 ms wait with kPrtOk and an empty answer;
  // silence is not an error.
  EXPECT_EQ(readFrom(port_, 64, {50, 10}), std::make_pair(int{kPrtOk}, std::string()));
}

TEST_F(SerialTransportTest, BytesFromBeforeTheOpenAreNotTakenForAnAnswer) {
  ASSERT_EQ(port_.open(), kPrtOk) << port_.lastError();
  port_.close();
  // "stale" arrives while the port is closed; after the reopen only "fresh" may be read, so the
  // open must discard what waited on the line.
  pty_.send("stale");
  ASSERT_EQ(port_.open(), kPrtOk) << port_.lastError();
  pty_.send("fresh");
  EXPECT_EQ(readFrom(port_, 64, {kPatientMs, 30}).second, "fresh");
}

TEST_F(SerialTransportTest, HangUpDuringAReadIsAnErrorNotAHang) {
  ASSERT_EQ(port_.open(), kPrtOk) << port_.lastError();
  std::thread unplug([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Closing the master hangs up the slave side about 50 ms into a read that would otherwise wait
    // five seconds.
    pty_.closeMaster();
  });
  const auto [result, bytes] = readFrom(port_, 64, {kPatientMs, 30});
  unplug.join();
  EXPECT_EQ(result, kPrtDisconnected);
  EXPECT_EQ(bytes, "");
  // The error names both the COM number and the device path, as "COM<n> (<slave path>)".
  EXPECT_NE(port_.lastError().find("COM" + std::to_string(number_) + " (" + pty_.slavePath() + ")"), std::string::npos)
      << port_.lastError();

  // 99 is a sentinel: the refused write must reset it to zero.
  std::size_t sent = 99;
  EXPECT_EQ(port_.write(BytesOf("~!T"), sent), kPrtDisconnected);
  EXPECT_EQ(sent, 0u);
}

TEST_F(SerialTransportTest, SecondUserOfTheLineFindsItBusy) {
  ASSERT_EQ(port_.open(), kPrtOk) << port_.lastError();
  SerialTransport second(ComPort(number_), registry_, clock_);
  // The line is held by port_, so a second transport on the same number is refused as busy, and it
  // opens once port_ has closed.
  EXPECT_EQ(second.open(), kPrtPortBusy);
  EXPECT_NE(second.lastError().find("in use"), std::string::npos) << second.lastError();
  port_.close();
  EXPECT_EQ(second.open(), kPrtOk) << second.lastError();
}

TEST_F(SerialTransportTest, ClosedPortRefusesReadsAndWrites) {
  // 99 is a sentinel, so each check shows that the refused call zeroed the count.
  std::size_t count = 99;
  Bytes buffer(8);
  EXPECT_EQ(port_.write(BytesOf("x"), count), kPrtNotOpen);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(port_.read(buffer, count, {10, 10}, std::nullopt), kPrtNotOpen);
  EXPECT_EQ(count, 0u);
}

// One way an open can fail: how to build its port string, the result it must give and a piece of
// its error text.
struct OpenFailureCase {
  const char* name;
  // The port string to open, after registering what it needs.
  std::function<std::string(ComPortRegistry&, const test::TempDir&)> portString;
  int result;
  const char* text;  // expected in the error text

  friend void PrintTo(const OpenFailureCase& entry, std::ostream* out) { *out << entry.name; }
};

class SerialOpenFailureTest : public SerialTransportTest, public testing::WithParamInterface<OpenFailureCase> {};

TEST_P(SerialOpenFailureTest, FailureNamesThePortAndTheCause) {
  // The case builds its port string against this fixture's registry and directory, so any numbers
  // it registers are real.
  const std::string portString = GetParam().portString(registry_, dir_);
  SerialTransport port(*ParsePortString(portString), registry_, clock_);
  EXPECT_EQ(port.open(), GetParam().result);
  EXPECT_NE(port.lastError().find(GetParam().text), std::string::npos) << port.lastError();
  std::size_t sent = 0;
  // A failed open leaves the port closed, so a write is refused as not open.
  EXPECT_EQ(port.write(BytesOf("x"), sent), kPrtNotOpen);
}

// Port string for whatever number the registry gives the path; number 2 with the default rate
// gives "COM2,BAUDRATE_9600".
std::string RegisteredAs(ComPortRegistry& registry, const std::string& path, const std::string& baud = "9600") {
  return "COM" + std::to_string(registry.numberFor(path).value()) + ",BAUDRATE_" + baud;
}

INSTANTIATE_TEST_SUITE_P(
    Causes, SerialOpenFailureTest,
    testing::Values(OpenFailureCase{"NumberWithoutDevice",
                                    [](ComPortRegistry&, const test::TempDir&) { return "COM200"; }, kPrtPortNotFound,
                                    "COM200: no serial device has this number"},
                    OpenFailureCase{"DeviceGone",
                                    [](ComPortRegistry& registry, const test::TempDir&) {
                                      // A path with nothing behind it: the open reports it as not
                                      // found and quotes the path in brackets.
                                      return RegisteredAs(registry, "/dev/ttyUSB-vorn-unplugged");
                                    },
                                    kPrtPortNotFound, "(/dev/ttyUSB-vorn-unplugged): no such device"},
                    OpenFailureCase{"NotASerialDevice",
                                    [](ComPortRegistry& registry, const test::TempDir& dir) {
                                      // An empty regular file under the temp directory: the open
                                      // must tell it apart from a serial device.
                                      test::WriteFile(dir / "notes.txt", "");
                                      return RegisteredAs(registry, (dir / "notes.txt").string());
                                    },
                                    kPrtIoError, "not a serial device"},
                    OpenFailureCase{"UnsupportedBaudRate",
                                    [](ComPortRegistry&, const test::TempDir&) {
                                      // The fixture's pseudo-terminal is COM1.
                                      return std::string("COM1,BAUDRATE_12345");
                                    },
                                    kPrtBadPortString, "the baud rate 12345 is not supported"}),
    [](const testing::TestParamInfo<OpenFailureCase>& test) { return std::string(test.param.name); });

// A device no ordinary user may open must be refused as permission denied, with text that names
// the group to join and the usermod command.
TEST_F(SerialTransportTest, PermissionDeniedSaysHowToGetAccess) {
  // The registry must stay readable for the other user; the device is not.
  fs::permissions(dir_.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec);
  // Mode 0 on the slave refuses every user but root, which is why the open below runs through
  // RunUnprivileged.
  ASSERT_EQ(chmod(pty_.slavePath().c_str(), 0), 0);
  const auto outcome = test::RunUnprivileged([&] {
    SerialTransport port(ComPort(number_), registry_, clock_);
    // Only the result and the text come back, since the open may run in a child process.
    return test::PortOutcome{port.open(), port.lastError()};
  });
  EXPECT_EQ(outcome.result, kPrtPermissionDenied) << outcome.text;
  EXPECT_NE(outcome.text.find("permission denied; add the user to the group "), std::string::npos) << outcome.text;
  EXPECT_NE(outcome.text.find("sudo usermod -aG "), std::string::npos) << outcome.text;
}

}  // namespace
}  // namespace vorn
