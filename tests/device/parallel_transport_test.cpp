/*
 * Tests ParallelTransport and ListParallelPorts against a temporary device folder. In that folder,
 * lp nodes are empty files or links to a pseudo-terminal, /dev/null or /dev/full. Listing numbers
 * built-in lpN as LPT N+1, with USB adapters after them. Opening LPTn finds the node by that same
 * numbering. The tests cover plain reads and writes, a port with no reverse channel, a printer
 * refusing data, a missing node, a busy port and a permission failure run as a non-root user.
 */
#include "device/parallel_transport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "device/pty_pair.h"
#include "device/result_codes.h"
#include "device/unprivileged_run.h"
#include "support/temp_dir.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<std::uint8_t>;

// Copies the text's bytes into a byte vector for write.
Bytes BytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Dereferences the parse result, so it assumes "LPTn" always parses.
PortSpec LptPort(int number) { return *ParsePortString("LPT" + std::to_string(number)); }

constexpr int kPatientMs = 5000;

class ParallelTransportTest : public testing::Test {
 protected:
  // A device node in the test's device folder that leads to `target`.
  void link(const std::string& node, const std::string& target) {
    fs::create_directories((dev_ / node).parent_path());
    fs::create_symlink(target, dev_ / node);
  }

  // Returns the result code together with only the bytes actually received.
  std::pair<int, std::string> readFrom(ParallelTransport& port, std::size_t capacity, const ReadTiming& timing) {
    Bytes buffer(capacity);
    std::size_t received = 0;
    const int result = port.read(buffer, received, timing, std::nullopt);
    return {result, std::string(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(received))};
  }

  test::TempDir dev_;
  test::PtyPair pty_;
  RealClock clock_;
};

struct NumberingCase {
  const char* name;
  std::vector<std::string> nodes;
  std::vector<std::pair<int, std::string>> ports;

  friend void PrintTo(const NumberingCase& entry, std::ostream* out) { *out << entry.name; }
};

class ParallelNumberingTest : public ParallelTransportTest, public testing::WithParamInterface<NumberingCase> {};

TEST_P(ParallelNumberingTest, PortsAreNumberedByTheRule) {
  // Empty files are enough for listing: only the node names matter.
  for (const std::string& node : GetParam().nodes) {
    test::WriteFile(dev_ / node, "");
  }
  std::vector<std::pair<int, std::string>> found;
  for (const ParallelPort& port : ListParallelPorts(dev_.dir())) {
    // Strips the folder prefix so names compare as relative paths.
    found.emplace_back(port.number, port.devicePath.substr(dev_.dir().size()));
  }
  EXPECT_EQ(found, GetParam().ports);
}

INSTANTIATE_TEST_SUITE_P(
    Machines, ParallelNumberingTest,
    testing::Values(NumberingCase{"BuiltInPorts", {"lp1", "lp0"}, {{1, "lp0"}, {2, "lp1"}}},
                    NumberingCase{"AdapterOnly", {"usb/lp0"}, {{1, "usb/lp0"}}},
                    NumberingCase{"AdaptersAfterPorts",
                                  {"usb/lp1", "lp0", "usb/lp0", "lp1"},
                                  {{1, "lp0"}, {2, "lp1"}, {3, "usb/lp0"}, {4, "usb/lp1"}}},
                    NumberingCase{"GapsKeepTheirNumbers", {"lp1", "usb/lp2"}, {{2, "lp1"}, {5, "usb/lp2"}}},
                    NumberingCase{"TwoDigitNumbers", {"lp10", "lp9"}, {{10, "lp9"}, {11, "lp10"}}},
                    NumberingCase{"OtherNodesIgnored", {"lp", "lpt0", "lp0x", "tty0", "usb/hiddev0", "usb/lp"}, {}}),
    [](const testing::TestParamInfo<NumberingCase>& test) { return std::string(test.param.name); });

TEST_F(ParallelTransportTest, WritesAndReadsThroughTheDevice) {
  link("lp0", pty_.slavePath());
  ParallelTransport port(LptPort(1), clock_, dev_.dir());
  ASSERT_EQ(port.open(), kPrtOk) << port.lastError();

  std::size_t sent = 0;
  EXPECT_EQ(port.write(BytesOf("PRINT 1\r\n"), sent), kPrtOk);
  EXPECT_EQ(sent, 9u);
  EXPECT_EQ(pty_.receive(9), "PRINT 1\r\n");

  pty_.send("READY\r\n");
  EXPECT_EQ(readFrom(port, 64, {kPatientMs, 30}), std::make_pair(int{kPrtOk}, std::string("READY\r\n")));
  pty_.send("0123456789");
  // A read stops once the buffer is full; the remaining bytes stay for the next read.
  EXPECT_EQ(readFrom(port, 4, {kPatientMs, kPatientMs}).second, "0123");
  EXPECT_EQ(readFrom(port, 64, {kPatientMs, 30}).second, "456789");
  // With nothing pending, the read ends with OK and no bytes rather than a timeout error.
  EXPECT_EQ(readFrom(port, 64, {50, 10}), std::make_pair(int{kPrtOk}, std::string()));
}

TEST_F(ParallelTransportTest, AdapterIsOpenedByItsNumber) {
  test::WriteFile(dev_ / "lp0", "");
  link("usb/lp0", pty_.slavePath());
  // lp0 takes LPT1, so LPT2 is the adapter usb/lp0.
  ParallelTransport port(LptPort(2), clock_, dev_.dir());
  ASSERT_EQ(port.open(), kPrtOk) << port.lastError();
  std::size_t sent = 0;
  EXPECT_EQ(port.write(BytesOf("~!T"), sent), kPrtOk);
  EXPECT_EQ(pty_.receive(3), "~!T");
}

// A port without a reverse channel reads nothing, at once, without an error.
TEST_F(ParallelTransportTest, PortThatCannotAnswerReadsNothing) {
  // Reading /dev/null gives end of file at once.
  link("lp0", "/dev/null");
  ParallelTransport port(LptPort(1), clock_, dev_.dir());
  ASSERT_EQ(port.open(), kPrtOk) << port.lastError();
  std::size_t sent = 0;
  EXPECT_EQ(port.write(BytesOf("~!T"), sent), kPrtOk);
  EXPECT_EQ(readFrom(port, 64, {kPatientMs, kPatientMs}), std::make_pair(int{kPrtOk}, std::string()));
}

TEST_F(ParallelTransportTest, PrinterRefusingDataIsAnErrorWithProgress) {
  // /dev/full refuses every write as a printer out of paper does (ENOSPC).
  link("lp0", "/dev/full");
  ParallelTransport port(LptPort(1), clock_, dev_.dir());
  ASSERT_EQ(port.open(), kPrtOk) << port.lastError();
  // Preset to 99 to show write resets it to the real progress, 0.
  std::size_t sent = 99;
  EXPECT_EQ(port.write(BytesOf("~!T"), sent), kPrtIoError);
  EXPECT_EQ(sent, 0u);
  EXPECT_EQ(port.lastError(), "LPT1 (" + dev_.dir() + "lp0): the printer is out of paper after 0 of 3 bytes");
}

TEST_F(ParallelTransportTest, MissingDeviceIsNotFound) {
  test::WriteFile(dev_ / "lp0", "");
  ParallelTransport port(LptPort(3), clock_, dev_.dir());
  EXPECT_EQ(port.open(), kPrtPortNotFound);
  // rfind at position 0 checks a prefix: LPT3 maps to lp2, which does not exist.
  EXPECT_EQ(port.lastError().rfind("LPT3 (" + dev_.dir() + "lp2): no such device", 0), 0u) << port.lastError();
  std::size_t count = 99;
  Bytes buffer(4);
  // Reading a port that never opened gives kPrtNotOpen and resets the count to 0.
  EXPECT_EQ(port.read(buffer, count, {10, 10}, std::nullopt), kPrtNotOpen);
  EXPECT_EQ(count, 0u);
}

TEST_F(ParallelTransportTest, SecondUserOfThePortFindsItBusy) {
  link("lp0", pty_.slavePath());
  ParallelTransport first(LptPort(1), clock_, dev_.dir());
  ParallelTransport second(LptPort(1), clock_, dev_.dir());
  ASSERT_EQ(first.open(), kPrtOk) << first.lastError();
  // The second open is refused while the first holds the port and succeeds after close.
  EXPECT_EQ(second.open(), kPrtPortBusy);
  first.close();
  EXPECT_EQ(second.open(), kPrtOk) << second.lastError();
}

TEST_F(ParallelTransportTest, PermissionDeniedSaysHowToGetAccess) {
  // The folder stays traversable for others, so only the node's mode 0 denies the open.
  fs::permissions(dev_.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec);
  test::WriteFile(dev_ / "lp0", "");
  ASSERT_EQ(chmod((dev_ / "lp0").c_str(), 0), 0);
  // Run as a non-root user, because root would open the node despite mode 0.
  const auto outcome = test::RunUnprivileged([&] {
    ParallelTransport port(LptPort(1), clock_, dev_.dir());
    return test::PortOutcome{port.open(), port.lastError()};
  });
  EXPECT_EQ(outcome.result, kPrtPermissionDenied) << outcome.text;
  EXPECT_NE(outcome.text.find("add the user to the group lp"), std::string::npos) << outcome.text;
}

}  // namespace
}  // namespace vorn
