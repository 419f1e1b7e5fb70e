// Jobs as label software sends them to a printer on its raw port: every job
// prints whatever pieces the connection cuts it into, what a job downloads
// serves the jobs after it, and what cannot print is told, never dropped.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "sim/model_profile.h"
#include "sim/printer_engine.h"
#include "support/temp_dir.h"

namespace vorn::sim {
namespace {

void send(PrinterEngine& engine, const std::string& text) { engine.receive(Bytes(text.begin(), text.end())); }

std::vector<JournalEntry> entriesOf(const PrinterEngine& engine, CommandKind kind) {
  std::vector<JournalEntry> found;
  for (const JournalEntry& entry : engine.journal().commands()) {
    if (entry.kind == kind) found.push_back(entry);
  }
  return found;
}

// Every file of the folder by name, with its content.
std::map<std::string, std::string> filesIn(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    files[entry.path().filename().string()] = test::ReadFile(entry.path());
  }
  return files;
}

// One connection of several jobs: the byte-order mark, comments and blank
// lines of a ZPL file, a graphic downloaded in lines of hex and printed, a
// format stored and merged, and TSPL, EPL and CPCL with LF line ends, the
// last without one.
const std::string kConnection =
    "\xEF\xBB\xBF^XA\n\n^FX Big box\n^FO50,50\n^GB300,200,10^FS\n\n^XZ\n"
    "~DGR:DOT.GRF,16,2,\nFFFF\n8001\n8001\n8001\n8001\n8001\n8001\nFFFF\n"
    "^XA^PW100^LL50^FO10,10^XGR:DOT.GRF^FS^XZ"
    "^XA^DFR:F.ZPL^FS^PW200^LL60^FO5,5^A0N,30,30^FN1^FS^XZ\r\n^XA^XFR:F.ZPL^FS^FN1^FDmerged^FS^XZ\r\n"
    "SIZE 20 mm,10 mm\nCLS\nBAR 5,5,50,20\nPRINT 1\n"
    "N\nq200\nQ100,24\nLO5,5,60,10\nP1\n"
    "! 0 200 200 80 1\nPAGE-WIDTH 200\nLINE 5 5 150 5 4\nPRINT";

// The labels of the connection when its bytes arrive in the given pieces.
std::map<std::string, std::string> printedInPieces(const std::vector<std::size_t>& pieces) {
  const test::TempDir dir;
  PrinterEngine engine(*FindProfile("Juniper Plus"));
  engine.setPrintDir({dir.path().string(), {}, {}});
  std::size_t at = 0;
  for (const std::size_t piece : pieces) {
    send(engine, kConnection.substr(at, piece));
    at = std::min(at + piece, kConnection.size());
  }
  send(engine, kConnection.substr(at));
  engine.disconnected();
  EXPECT_TRUE(entriesOf(engine, CommandKind::LabelNotWritten).empty());
  EXPECT_TRUE(entriesOf(engine, CommandKind::TextPrinted).empty());
  EXPECT_TRUE(entriesOf(engine, CommandKind::GraphicRefused).empty());
  return filesIn(dir.path());
}

TEST(LabelSoftwareJobs, EveryJobPrintsWhateverPiecesItArrivesIn) {
  const std::map<std::string, std::string> whole = printedInPieces({});
  ASSERT_EQ(whole.size(), 6u);
  std::mt19937 random(20261215);
  for (int round = 0; round < 20; ++round) {
    std::vector<std::size_t> pieces;
    for (std::size_t sent = 0; sent < kConnection.size();) {
      pieces.push_back(std::uniform_int_distribution<std::size_t>(1, 40)(random));
      sent += pieces.back();
    }
    EXPECT_EQ(printedInPieces(pieces), whole) << "round " << round;
  }
}

// A stored graphic the printer keeps no content of (the Juniper starts with
// LOGO.GRF) prints as an empty frame with a note, not as a line of text.
TEST(LabelSoftwareJobs, ZplOfAStoredGraphicWithoutContentPrintsAFrame) {
  const test::TempDir dir;
  PrinterEngine engine(*FindProfile("Juniper"));
  engine.setPrintDir({dir.path().string(), {}, {}});
  send(engine, "^XA^PW576^LL300^FO20,20^XGE:LOGO.GRF^FS^XZ");
  engine.disconnected();
  EXPECT_TRUE(entriesOf(engine, CommandKind::TextPrinted).empty());
  ASSERT_EQ(entriesOf(engine, CommandKind::ZplLabel).size(), 1u);
  const std::vector<JournalEntry> written = entriesOf(engine, CommandKind::LabelWritten);
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].value,
            "line 1: ^XG: the content of \"E:LOGO.GRF\" is not kept here: an empty frame is drawn in its place");
}

// Formats and graphics a connection downloads print in the next one.
TEST(LabelSoftwareJobs, DownloadsServeTheJobsOfLaterConnections) {
  const test::TempDir dir;
  PrinterEngine engine(*FindProfile("Juniper Plus"));
  engine.setPrintDir({dir.path().string(), {}, {}});
  send(engine, "~DGR:DOT.GRF,2,1,FF80\r\n^XA^DFR:F.ZPL^FS^PW100^LL40^FO5,5^XGR:DOT.GRF^FS^FO40,5^FN1^FS^XZ\r\n");
  engine.disconnected();
  EXPECT_TRUE(filesIn(dir.path()).empty()) << "a download prints nothing";
  EXPECT_TRUE(entriesOf(engine, CommandKind::LabelNotWritten).empty());
  ASSERT_EQ(entriesOf(engine, CommandKind::GraphicStored).size(), 1u);
  EXPECT_EQ(entriesOf(engine, CommandKind::GraphicStored)[0].value, "DOT.GRF");

  engine.connect();
  send(engine, "^XA^XFR:F.ZPL^FS^FN1^FDx^FS^XZ\r\n");
  engine.disconnected();
  const std::vector<JournalEntry> written = entriesOf(engine, CommandKind::LabelWritten);
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].value, "") << "the format and its graphic are found";
  EXPECT_EQ(written[0].name, (dir / "job-0001-Juniper_Plus-203dpi.png").string());
}

struct SilentCase {
  const char* what;
  std::string data;
  std::string reason;
};

// What cannot print is a job not written, with the reason, and a line told.
TEST(LabelSoftwareJobs, AJobThatCannotPrintIsTold) {
  const SilentCase cases[] = {
      {"ZPL cut", "^XA^FO1,1^GB10,10,10^FS", "the connection ended inside the job"},
      {"TSPL cut", "SIZE 20 mm,10 mm\r\nCLS\r\n", "the connection ended inside the job"},
      {"no language", std::string("\x01\x02\x00\x03\n", 5), "the data is in no language the printer reads"},
      {"too large", "SIZE 2000 mm,30 mm\nCLS\nPRINT 1", "larger than a label may be"},
  };
  for (const SilentCase& c : cases) {
    SCOPED_TRACE(c.what);
    const test::TempDir dir;
    std::vector<std::string> told;
    PrinterEngine engine(*FindProfile("Juniper Plus"));
    engine.setPrintDir({dir.path().string(), {}, [&](const std::string& line) { told.push_back(line); }});
    send(engine, c.data);
    engine.disconnected();
    const std::vector<JournalEntry> refused = entriesOf(engine, CommandKind::LabelNotWritten);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_NE(refused[0].reason.find(c.reason), std::string::npos) << refused[0].reason;
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), "not printed job-0001-Juniper_Plus-203dpi.png: " + refused[0].reason);
  }
}

}  // namespace
}  // namespace vorn::sim
