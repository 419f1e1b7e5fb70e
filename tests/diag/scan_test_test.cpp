/*
 * Tests the scan test. It checks the label width, builds the scan-trigger request for the key
 * channel, splits the scanner's answer into lines and lays them out as a TSPL label. SimScan wires
 * a simulated printer, the printer library and a ScanTest around one virtual clock. A printer must
 * be created with TsplCreatePrinter before start(). tick() is then called with the width and
 * height texts until it prints or gives up, and each tick sends one trigger and reads for the
 * answer.
 */
#include "diag/scan_test.h"

#include <gtest/gtest.h>

#include "device/result_codes.h"
#include "protocol/channel_fixture.h"
#include "sim/model_profile.h"
#include "sim/printer_engine.h"
#include "support/sim_transport.h"

namespace vorn {
namespace {

TEST(ScanTest, WidthIsAWholeNumberUpTo108) {
  struct Case {
    const char* width;
    ScanWidthCheck check;
  };
  // Surrounding spaces are trimmed, and 108 is the widest width accepted. Empty text, a decimal, a
  // letter O for zero or a hex prefix each count as not a whole number.
  const Case cases[] = {
      {"50", ScanWidthCheck::Ok},
      {" 108 ", ScanWidthCheck::Ok},
      {"109", ScanWidthCheck::TooWide},
      {"1000", ScanWidthCheck::TooWide},
      {"", ScanWidthCheck::NotWholeNumber},
      {"50.5", ScanWidthCheck::NotWholeNumber},
      {"5O", ScanWidthCheck::NotWholeNumber},
      {"0x20", ScanWidthCheck::NotWholeNumber},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckScanWidth(c.width), c.check) << c.width;
  }
}

TEST(ScanTest, RequestIsTheKeyChannelsScanTrigger) {
  const Bytes request = ScanRequest();
  // 26 bytes: the two escape bytes, "& V1 do ", the quoted 12-letter action, and CRLF.
  EXPECT_EQ(request.size(), 26u);
  EXPECT_EQ(std::string(request.begin(), request.end()), "\x1B\x1C& V1 do \"scan_trigger\"\r\n");
}

TEST(ScanTest, AnswerLinesArePrintedFortyDotsApart) {
  // Lines split on CRLF and a trailing empty line is dropped; zero bytes are removed rather than
  // splitting a line.
  EXPECT_EQ(ScanLines(TextBytes("ABC\r\n123")), (std::vector<std::string>{"ABC", "123"}));
  EXPECT_EQ(ScanLines(TextBytes("ABC\r\n123\r\n")), (std::vector<std::string>{"ABC", "123"}));
  EXPECT_EQ(ScanLines(Bytes{'A', 0, 'B', 0, 0, 'C'}), std::vector<std::string>{"ABC"});
  // Each line becomes one TEXT at x 10, with y starting at 10 and rising 40 per line (10, then
  // 50), between CLS/SIZE in millimetres and PRINT 1.
  EXPECT_EQ(ScanLabel("50", "30", {"ABC", "123"}),
            "CLS\r\nSIZE 50 mm,30 mm\r\n"
            "TEXT 10,10,\"9\",0,50,50,\"ABC\"\r\n"
            "TEXT 10,50,\"9\",0,50,50,\"123\"\r\n"
            "PRINT 1\r\n");
}

struct SimScan {
  sim::PrinterEngine engine{*sim::FindProfile("Hornbeam")};
  test::SimTransportFactory transports{engine};
  SelectedPrinter selected;
  VirtualClock clock;
  PrinterLib printers{transports, selected, clock};
  ScanTest test{printers, selected, clock};
};

TEST(ScanTest, AnAnswerIsPrintedOnTheLabel) {
  SimScan sim;
  // Without this printer object, start() fails, as the last test shows.
  ASSERT_EQ(sim.printers.TsplCreatePrinter("Chestnut"), kPrtOk);
  sim.engine.setScanData(TextBytes("ABC\r\n123\r\n"));
  ASSERT_EQ(sim.test.start(), kPrtOk);
  // The width " 60 " is trimmed before it goes into SIZE.
  EXPECT_EQ(sim.test.tick(" 60 ", "40"), ScanTest::Tick::Printed);
  const std::string received(sim.engine.journal().received().begin(), sim.engine.journal().received().end());
  EXPECT_EQ(received,
            "\x1B\x1C& V1 do \"scan_trigger\"\r\n"
            "CLS\r\nSIZE 60 mm,40 mm\r\n"
            "TEXT 10,10,\"9\",0,50,50,\"ABC\"\r\n"
            "TEXT 10,50,\"9\",0,50,50,\"123\"\r\n"
            "PRINT 1\r\n");
  // The answer arrived after one wait, so the whole run took a single kScanReadWaitMs sleep.
  EXPECT_EQ(sim.clock.sleeps(), std::vector<int>{kScanReadWaitMs});
  EXPECT_EQ(sim.engine.journal().actions(), std::vector<std::string>{"scan_trigger"});
}

// A scanner that finds nothing costs ten attempts of ten reads each; the
// eleventh tick ends the test without touching the port.
TEST(ScanTest, NoAnswerGivesUpAfterTenAttempts) {
  SimScan sim;
  ASSERT_EQ(sim.printers.TsplCreatePrinter("Chestnut"), kPrtOk);
  sim.engine.setScanData({});
  ASSERT_EQ(sim.test.start(), kPrtOk);
  for (int attempt = 1; attempt <= kScanAttempts; ++attempt) {
    EXPECT_EQ(sim.test.tick("50", "30"), ScanTest::Tick::NextAttempt) << attempt;
  }
  const std::size_t sent = sim.engine.journal().received().size();
  EXPECT_EQ(sim.test.tick("50", "30"), ScanTest::Tick::GaveUp);
  EXPECT_EQ(sim.engine.journal().received().size(), sent);
  // One trigger is sent per attempt, so ten attempts send ten requests and the giving-up tick
  // sends none.
  EXPECT_EQ(sent, 10 * ScanRequest().size());
  // 100 waits, ten reads in each of the ten attempts.
  EXPECT_EQ(sim.clock.sleeps(), std::vector<int>(100, kScanReadWaitMs));
}

TEST(ScanTest, StartReportsAPortThatDoesNotOpen) {
  SimScan sim;
  // No TsplCreatePrinter call came first, so start() reports kPrtNoPrinterObject.
  EXPECT_EQ(sim.test.start(), kPrtNoPrinterObject);
}

}  // namespace
}  // namespace vorn
