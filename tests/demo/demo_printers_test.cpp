/*
 * Integration tests for DemoPrinters. Start copies the data folder into a folder of its own and
 * writes a PrinterList with one NET line on the loopback address per shipped model, plus one per
 * earlier firmware. Each listed printer is served by a simulated printer on its own TCP port. The
 * helpers talk to those ports through the real TcpTransport. askProtocol asks the protocol
 * question and expects a one-byte answer. sendThenAsk uses that answer as a barrier: once it
 * arrives, the bytes sent before it have been handled. Destroying the DemoPrinters object closes
 * every port and removes its folder.
 */
#include "demo/demo_printers.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "device/port_string.h"
#include "device/result_codes.h"
#include "device/tcp_transport.h"
#include "protocol/fixed_commands.h"
#include "sim/label_output.h"
#include "sim/model_profile.h"
#include "support/temp_dir.h"

namespace vorn::demo {
namespace {

namespace fs = std::filesystem;

const fs::path kShippedFiles = fs::path(VORN_SOURCE_DIR) / "data" / "files";

// Drops the trailing CR of CRLF lines, then skips lines that are empty or only spaces.
std::vector<std::string> nonBlankLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  std::string line;
  while (std::getline(stream, line)) {
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    if (line.find_first_not_of(' ') != std::string::npos) {
      lines.push_back(line);
    }
  }
  return lines;
}

// Splits on every '|', keeping empty fields: n bars give n+1 parts, so "a||b" gives "a", "" and
// "b".
std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t bar = line.find('|'); bar != std::string::npos; bar = line.find('|', start)) {
    parts.push_back(line.substr(start, bar - start));
    start = bar + 1;
  }
  parts.push_back(line.substr(start));
  return parts;
}

// The answer to the protocol question on `portString`; -1 when nothing came.
int askProtocol(const std::string& portString, int& openResult) {
  // An unparsable port string also sets openResult to -1, so the caller's message shows a failure.
  const auto port = ParsePortString(portString);
  if (!port) {
    openResult = -1;
    return -1;
  }
  RealClock clock;
  TcpTransport transport(*port, clock);
  openResult = transport.open();
  if (openResult != kPrtOk) {
    return -1;
  }
  std::size_t sent = 0;
  if (transport.write(kCmdProtocolQuestion, sent) != kPrtOk) {
    return -1;
  }
  std::array<std::uint8_t, 8> answer{};
  std::size_t received = 0;
  // Only an answer of exactly one byte counts; a failed read or any other length gives -1.
  const int read = transport.read(answer, received, kPortReadTiming, std::nullopt);
  transport.close();
  return read == kPrtOk && received == 1 ? answer[0] : -1;
}

// Sends `bytes` and then the protocol question to `portString`; once the
// answer is back the printer has carried out everything before it.
bool sendThenAsk(const std::string& portString, const std::string& bytes) {
  const auto port = ParsePortString(portString);
  if (!port) return false;
  RealClock clock;
  TcpTransport transport(*port, clock);
  if (transport.open() != kPrtOk) return false;
  Bytes sent(bytes.begin(), bytes.end());
  // The question travels in the same write after the bytes, so the printer answers only after it
  // has handled them.
  sent.insert(sent.end(), kCmdProtocolQuestion.begin(), kCmdProtocolQuestion.end());
  std::size_t written = 0;
  std::array<std::uint8_t, 8> answer{};
  std::size_t received = 0;
  const bool answered = transport.write(sent, written) == kPrtOk &&
                        transport.read(answer, received, kPortReadTiming, std::nullopt) == kPrtOk && received == 1;
  transport.close();
  return answered;
}

// The shipped data files with a printer list of the user's own, in a folder of their own.
class DemoPrintersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The shipped data goes to a temporary folder, so Start works on a copy the test may change.
    fs::copy(kShippedFiles, source_.path() / "files", fs::copy_options::recursive);
    // Replacing the list after the copy makes it differ from what Start writes, so the final check
    // can tell whether Start touched the source.
    test::WriteFile(source_ / "files/PrinterList.txt", kUserList);
  }

  static constexpr const char* kUserList = "Hawthorn|USB|USB|mine|0\n";
  test::TempDir source_;
};

TEST_F(DemoPrintersTest, ServesEveryShippedModelAndListsIt) {
  std::string error;
  // The folder is given without a trailing slash here and with one in the other tests, so both
  // forms are exercised.
  auto demo = DemoPrinters::Start(source_.dir() + "files", &error);
  ASSERT_NE(demo, nullptr) << error;
  const std::string exeDir = demo->exeDir();
  ASSERT_EQ(exeDir.back(), '/');

  // Every shipped model, followed by its earlier firmware where it has one.
  struct Row {
    std::string model;
    std::string notes;
  };
  const auto shipped = nonBlankLines(test::ReadFile(kShippedFiles / "CompanyPrinterList_Label.txt"));
  std::vector<Row> expected;
  for (const std::string& model : shipped) {
    const sim::ModelProfile* profile = sim::FindProfile(model);
    ASSERT_NE(profile, nullptr) << model;
    expected.push_back({model, "Demo"});
    if (!profile->earlierFirmware.empty()) {
      expected.push_back({model, "Demo, firmware " + sim::VersionText(profile->earlierFirmware)});
    }
  }
  EXPECT_EQ(expected.size(), shipped.size() + 3) << "Hornbeam, Yew and Pine have an earlier firmware";
  const auto lines = nonBlankLines(test::ReadFile(exeDir + "files/PrinterList.txt"));
  ASSERT_EQ(lines.size(), expected.size());
  std::set<std::string> ports;
  std::vector<std::string> portStrings;
  // The rows must follow the shipped order, each earlier-firmware row right after its model, which
  // also lines portStrings[i] up with expected[i].
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto parts = fields(lines[i]);
    ASSERT_EQ(parts.size(), 5u) << lines[i];
    EXPECT_EQ(parts[0], expected[i].model);
    EXPECT_EQ(parts[1], "NET");
    EXPECT_TRUE(parts[2].starts_with("NET,127.0.0.1:")) << parts[2];
    EXPECT_EQ(parts[3], expected[i].notes);
    EXPECT_EQ(parts[4], "0");
    ports.insert(parts[2]);
    portStrings.push_back(parts[2]);
  }
  // Equal sizes mean no two lines share a port string.
  EXPECT_EQ(ports.size(), lines.size()) << "two printers share a port";
  // The rest of the data travels along; the user's own list stays as it was.
  EXPECT_TRUE(fs::exists(exeDir + "files/UtilityForLabelLanguage.ini"));
  EXPECT_TRUE(fs::is_directory(demo->localAppDataDir()));
  EXPECT_EQ(test::ReadFile(source_ / "files/PrinterList.txt"), kUserList);

  // Each port must answer with the protocol code of the model listed on its line.
  for (std::size_t i = 0; i < portStrings.size(); ++i) {
    int opened = 0;
    EXPECT_EQ(askProtocol(portStrings[i], opened), sim::FindProfile(expected[i].model)->protocolCode)
        << expected[i].model << " open " << opened;
  }

  // Destroying the object must close every listening port and delete the copied folder, checked
  // below.
  demo.reset();

  for (const auto& portString : portStrings) {
    int opened = kPrtOk;
    EXPECT_EQ(askProtocol(portString, opened), -1) << portString;
    EXPECT_NE(opened, kPrtOk) << portString << " still accepts connections";
  }
  EXPECT_FALSE(fs::exists(exeDir));
}

TEST_F(DemoPrintersTest, PrinterAnswersAgainAfterAClientLeaves) {
  std::string error;
  const auto demo = DemoPrinters::Start(source_.dir() + "files/", &error);
  ASSERT_NE(demo, nullptr) << error;
  const DemoPrinter& printer = demo->printers().front();

  // Three rounds on one port show the server accepts a new client after the previous one has
  // disconnected.
  for (int round = 0; round < 3; ++round) {
    int opened = 0;
    EXPECT_EQ(askProtocol(printer.portString(), opened), sim::FindProfile(printer.model)->protocolCode)
        << "round " << round;
  }
}

// Every demo printer draws a test print and a stored image it prints by name
// into the print folder, its files named after its place in the list.
TEST_F(DemoPrintersTest, EveryPrinterWritesWhatItPrints) {
  std::string error;
  const auto demo = DemoPrinters::Start(source_.dir() + "files/", &error);
  ASSERT_NE(demo, nullptr) << error;
  // Two jobs per printer: a test print, then a stored image followed by a command that prints it
  // by name. The expected files are jobs 1 and 2.
  const std::string testPrint = "CLS\r\nSIZE 30 mm,30 mm\r\nTEXT 10,10,\"3\",0,1,1,\"Demo\"\r\nPRINT 1\r\n";
  const std::string imagePrint = "~DGE:dot.GRF,2,1,FFFF\x1B\x1C& V1 do \"print\" \"bitmaps\" \"dot.GRF\"\r\n";
  for (std::size_t i = 0; i < demo->printers().size(); ++i) {
    const DemoPrinter& printer = demo->printers()[i];
    SCOPED_TRACE(printer.model + " " + printer.notes);
    // sendThenAsk returns only after the answer, so the files must already exist when they are
    // checked.
    ASSERT_TRUE(sendThenAsk(printer.portString(), testPrint + imagePrint));
    const sim::ModelProfile& profile = *sim::FindProfile(printer.model);
    // Printer tags count from 1 in list order.
    const std::string printerTag = "printer-" + std::to_string(i + 1);
    for (const int job : {1, 2}) {
      const std::string name = sim::LabelFileName(printerTag, job, 1, profile.name, sim::ProfileDpi(profile));
      EXPECT_TRUE(fs::exists(demo->printDir() + name)) << name;
    }
  }
}

// The error text must name the missing folder.
TEST(DemoPrintersStart, MissingDataFolderIsReported) {
  test::TempDir empty;
  std::string error;
  EXPECT_EQ(DemoPrinters::Start(empty.dir() + "files", &error), nullptr);
  EXPECT_NE(error.find("files"), std::string::npos) << error;
}

}  // namespace
}  // namespace vorn::demo
