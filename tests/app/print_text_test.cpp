/*
 * Drives the label and plain text-print dialogs end to end against a virtual printer. It checks
 * the exact bytes received, the jobs the printer's journal recognised, the message boxes shown,
 * and that the port is let go afterwards. use() starts the program once, selects the model on a
 * network port and forces the protocol. received(), jobs() and boxes() then read what the print
 * left behind. Cases cover TSPL, CPCL pages, ZPL, EPL and plain text, code-page refusals, empty
 * text, a failed write and debug-mode corrections.
 */
#include "app/print_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/printer_selection.h"
#include "sim/model_profile.h"
#include "sim/printer_engine.h"
#include "support/app_fixture.h"
#include "support/sim_transport.h"

namespace vorn {
namespace {

constexpr const char* kPort = "NET,127.0.0.1:9100";

// The three test prints against a virtual printer of `model`.
class PrintTextTest : public ::testing::Test {
 protected:
  // Called once per test, because the fixture is a plain member and its program can be started
  // only here.
  void use(const std::string& model, int protocol) {
    engine = std::make_unique<sim::PrinterEngine>(*sim::FindProfile(model));
    transports = std::make_unique<test::SimTransportFactory>(*engine);
    fixture.transports = transports.get();
    fixture.copyShippedData();
    App& app = fixture.start({"-EN"});
    PrinterSelection selection(app, {});
    selection.RunSelection({model, "NET", kPort, "0"});
    // Forced after the selection, so the test decides the protocol the print sees.
    app.printer.CurProtocolType = protocol;
  }
  App& app() { return fixture.app(); }
  std::string received() const {
    return std::string(engine->journal().received().begin(), engine->journal().received().end());
  }
  std::vector<std::string> boxes() const {
    std::vector<std::string> shown;
    for (const auto& box : fixture.boxes.shown()) shown.push_back(box.text);
    return shown;
  }
  std::vector<sim::JournalEntry> jobs() const {
    std::vector<sim::JournalEntry> found;
    for (const auto& entry : engine->journal().commands()) {
      // Relies on the job kinds coming at or after TsplJob in the command-kind order; earlier
      // kinds, such as queries, are left out.
      if (entry.kind >= sim::CommandKind::TsplJob) found.push_back(entry);
    }
    return found;
  }
  // The port was let go: opening it again is a fresh open, not "still held".
  void expectPortClosed() {
    // kPrtOk here means the print did not leave the port held; the port is closed again so nothing
    // stays open after the check.
    EXPECT_EQ(app().printerLib.PrtOpenPort(kPort), kPrtOk);
    app().printerLib.PrtClosePort();
  }
  // A code page of 0 means none was chosen and clears the flag; any other number sets the flag.
  static PrintTextChoice text(std::string t, int codePage = 0) { return {std::move(t), codePage != 0, codePage}; }
  // Height and row height are passed as the text a dialog box holds, "160" and "30" unless given.
  static PlainPrintRequest plain(PrintTextChoice choice, std::string height = "160", std::string rowHeight = "30") {
    PlainPrintRequest request;
    request.choice = std::move(choice);
    request.printableHeight = std::move(height);
    request.rowHeight = std::move(rowHeight);
    return request;
  }

  test::AppFixture fixture;
  std::unique_ptr<sim::PrinterEngine> engine;
  std::unique_ptr<test::SimTransportFactory> transports;
};

// Hawthorn has the vector font ("UseVectorFont").
TEST_F(PrintTextTest, LabelDialogPrintsATsplJobInTheAnsiCodePage) {
  use("Hawthorn", kProtocolTspl);
  // The second line is sent in the ANSI code page rather than UTF-8, and the two lines sit at y 10
  // and 64 in the vector font.
  PrintTextLabel(app(), {text("ab\r\n测试"), "40", "30"});
  EXPECT_EQ(received(),
            "CLS\r\nSIZE 40 mm,30 mm\r\nTEXT 10,10,\"9\",0,50,50,\"ab\"\r\n"
            "TEXT 10,64,\"9\",0,50,50,\"\xB2\xE2\xCA\xD4\"\r\nPRINT 1\r\n");
  ASSERT_EQ(jobs().size(), 1u);
  EXPECT_EQ(jobs()[0].kind, sim::CommandKind::TsplJob);
  EXPECT_TRUE(boxes().empty());
  expectPortClosed();
}

TEST_F(PrintTextTest, LabelDialogOfACpclLineModelPrintsOnePagePerLineEvenWithoutText) {
  use("Rowan", kProtocolTspl);
  // Each line becomes its own default-size CPCL page, so three lines make three jobs.
  PrintTextLabel(app(), {text("a\nb\nc"), "40", "30"});
  EXPECT_EQ(received(),
            "! 0 200 200 80 1\r\nTEXT 5 0 30 40 a\r\nPRINT\r\n! 0 200 200 80 1\r\nTEXT 5 0 30 40 b\r\nPRINT\r\n"
            "! 0 200 200 80 1\r\nTEXT 5 0 30 40 c\r\nPRINT\r\n");
  EXPECT_EQ(jobs().size(), 3u);
  EXPECT_TRUE(boxes().empty());
}

TEST_F(PrintTextTest, LabelDialogRefusesAnEmptyTextAndClosesThePort) {
  use("Hawthorn", kProtocolTspl);
  // Text of only spaces and line ends counts as empty: nothing is sent and one box says so.
  PrintTextLabel(app(), {text("  \r\n "), "40", "30"});
  EXPECT_EQ(received(), "");
  EXPECT_EQ(boxes(), std::vector<std::string>{app().texts.text("_Err_ImportNull")});
  expectPortClosed();
}

TEST_F(PrintTextTest, LaurelWithUtf8SetsVietModeAndPrintsUtf8InTheZFont) {
  use("Laurel", kProtocolTspl);
  // Code page 65001 is UTF-8, so the mode command goes out before CLS and the text stays in UTF-8
  // in the Z font.
  PrintTextLabel(app(), {text("Việt", 65001), "72", "30"});
  EXPECT_EQ(received(),
            "\x1B\x1C& V1 setval \"viet_mode\" \"2\"\r\nCLS\r\nSIZE 72 mm,30 mm\r\n"
            "TEXT 10,10,\"Z\",0,1,1,\"Việt\"\r\nPRINT 1\r\n");
}

TEST_F(PrintTextTest, RowanDialogPrintsOneCpclPageOfTheLabelSize) {
  use("Rowan", kProtocolTspl);
  // A width of 72 mm gives PW 576; the height "3x" is no number and falls back to the 1680-dot
  // default.
  PrintTextLabelRowan(app(), {text("ab\ncd"), "72", "3x"});
  EXPECT_EQ(received(), "! 0 200 200 1680 1\r\n PW 576\r\nTEXT 5 0 10 10 ab\r\nTEXT 5 0 10 64 cd\r\nPRINT\r\n");
  ASSERT_EQ(jobs().size(), 1u);
  EXPECT_EQ(jobs()[0].kind, sim::CommandKind::CpclPage);
  // The journal records the page's text with its lines joined by LF.
  EXPECT_EQ(jobs()[0].value, "ab\ncd");
}

TEST_F(PrintTextTest, TextTheCodePageLacksIsNamedAndNothingIsSent) {
  use("Hawthorn", kProtocolTspl);
  PrintTextLabel(app(), {text("ok 😀 Я"), "40", "30"});
  EXPECT_EQ(received(), "");
  ASSERT_EQ(boxes().size(), 1u);
  // The refusal names only the character the code page lacks.
  EXPECT_NE(boxes()[0].find("😀"), std::string::npos);
  EXPECT_EQ(boxes()[0].find("Я"), std::string::npos) << "GBK holds Cyrillic";
  expectPortClosed();
}

TEST_F(PrintTextTest, PlainDialogPrintsZplEplAndText) {
  use("Juniper Plus", kProtocolZpl);
  PrintTextPlain(app(), plain(text("ab\ncd")));
  ASSERT_EQ(jobs().size(), 1u);
  EXPECT_EQ(jobs()[0].kind, sim::CommandKind::ZplLabel);
  EXPECT_EQ(jobs()[0].value, "ab\ncd");
  // Two lines give label length 208.
  EXPECT_NE(received().find("^LL208\r\n"), std::string::npos);
}

TEST_F(PrintTextTest, PlainDialogOfAnEplPrinter) {
  use("Juniper Plus", kProtocolEpl);
  PrintTextPlain(app(), plain(text("ab")));
  EXPECT_EQ(received(), "N\r\nA10,10,0,1,2,2,N,\"ab\"\r\nP1\r\n");
  ASSERT_EQ(jobs().size(), 1u);
  EXPECT_EQ(jobs()[0].kind, sim::CommandKind::EplJob);
}

TEST_F(PrintTextTest, CpclPrinterWithoutThePaperModeQueryIsToldAndGetsPlainText) {
  use("Mahogany", kProtocolCpcl);
  PrintTextPlain(app(), plain(text("ab")));
  // Without the paper-mode query, the print falls back to plain text with CR LF and says so in an
  // information box.
  EXPECT_EQ(received(), "ab\r\n");
  ASSERT_EQ(fixture.boxes.shown().size(), 1u);
  EXPECT_EQ(fixture.boxes.shown()[0].kind, ScriptedMessageBoxes::Kind::Information);
  ASSERT_EQ(jobs().size(), 1u);
  EXPECT_EQ(jobs()[0].kind, sim::CommandKind::TextPrinted);
}

TEST_F(PrintTextTest, PaperModeKindTwoLabelPaperPrintsACpclPageOfAllLines) {
  use("Sequoia", kProtocolCpcl);
  PrintTextPlain(app(), plain(text("ab\ncd")));
  // The first 19 bytes come before the page and are left out of the comparison.
  EXPECT_EQ(received().substr(19), "! 0 200 200 80 1\r\nTEXT 5 0 30 40 ab\r\nTEXT 5 0 30 70 cd\r\nPRINT\r\n");
  EXPECT_TRUE(boxes().empty());
}

TEST_F(PrintTextTest, FixedZplModelSendsEscSFirst) {
  use("Willow", kProtocolCpcl);
  PrintTextPlain(app(), plain(text("ab")));
  // The two bytes before ^XA go out first; one line gives label length 154.
  EXPECT_EQ(received(), "\x1BS^XA\r\n^LL154^FO0,10^A@N,50,50,E:SIMSUN.TTF^FDab^FS\r\n^XZ\r\n");
  ASSERT_EQ(jobs().size(), 1u);
  EXPECT_EQ(jobs()[0].kind, sim::CommandKind::ZplLabel);
}

TEST_F(PrintTextTest, CpclPageInDebugModeCorrectsBoxesThatAreNoNumbers) {
  use("Willow", kProtocolCpcl);
  app().modes.DebugMode = true;
  // The answers script the two input boxes debug mode shows; the first is cancelled.
  fixture.boxes.answerInputs({std::nullopt, "6"});
  const PlainPrintCorrections corrected = PrintTextPlain(app(), plain(text("ab\ncd"), "x", "y"));
  // The non-numeric height and row height come back corrected to 80 and 30, and the page is built
  // with those values.
  EXPECT_EQ(corrected.printableHeight, "80");
  EXPECT_EQ(corrected.rowHeight, "30");
  EXPECT_EQ(received(), "\x1BS! 0 200 200 80 1\r\nTEXT 5 0 30 40 ab\r\nTEXT 5 0 30 70 cd\r\nPRINT\r\n");
}

TEST_F(PrintTextTest, PlainDialogClosesThePortAfterAnEmptyText) {
  use("Juniper Plus", kProtocolZpl);
  PrintTextPlain(app(), plain(text(" ")));
  EXPECT_EQ(boxes(), std::vector<std::string>{app().texts.text("_Err_ImportNull")});
  expectPortClosed();
}

TEST_F(PrintTextTest, PlainDialogClosesThePortAfterAFailedWrite) {
  use("Juniper Plus", kProtocolZpl);
  sim::SimFaults faults;
  // The simulated printer disconnects before the first byte, so the write fails.
  faults.disconnectAfter = 0;
  engine->setFaults(faults);
  PrintTextPlain(app(), plain(text("ab")));
  EXPECT_EQ(boxes(), std::vector<std::string>{app().texts.text("_Err_WriteData")});
  // Faults are cleared first, so only the print meets them and not the reopen check.
  engine->setFaults({});
  expectPortClosed();
}

TEST_F(PrintTextTest, PlainDialogInDebugModePrintsAnEmptyText) {
  use("Juniper Plus", kProtocolEpl);
  app().modes.DebugMode = true;
  fixture.boxes.answerInputs({std::nullopt, std::nullopt});
  // In debug mode empty text is not refused; it prints as one empty EPL field.
  PrintTextPlain(app(), plain(text("")));
  EXPECT_EQ(received(), "N\r\nA10,10,0,1,2,2,N,\"\"\r\nP1\r\n");
}

}  // namespace
}  // namespace vorn
