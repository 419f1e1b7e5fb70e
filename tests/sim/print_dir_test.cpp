/*
 * Drives PrinterEngine with a print folder set and checks the PNG it writes for each print. Each
 * file must have the label's size at the profile's resolution, ink only where the text or image
 * lies, and one LabelWritten journal entry naming it. Prints that cannot become a file are
 * journaled as LabelNotWritten with a reason, and the engine keeps answering. This covers a label
 * too large, content never downloaded, and a missing folder. LabelFileName and ProfileDpi, which
 * fix each file's name and resolution, are checked on their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "app/print_text_job.h"
#include "render/label_png.h"
#include "sim/label_output.h"
#include "sim/model_profile.h"
#include "sim/printer_engine.h"
#include "support/image_writers.h"
#include "support/temp_dir.h"

namespace vorn::sim {
namespace {

// Wraps one command text in the key-command prefix and a CR LF end.
std::string key(const std::string& line) { return "\x1B\x1C& V1 " + line + "\r\n"; }

// Each call is one receive, so separate parts of a case arrive as separate writes.
void send(PrinterEngine& engine, const std::string& text) { engine.receive(Bytes(text.begin(), text.end())); }

// One file frame as the program sends it: the header, the data area filled
// with 00 and the byte sum of the header and the file bytes.
Bytes fileFrame(std::uint32_t index, const Bytes& data) {
  // 1036 bytes in total: a 10-byte header, up to 1024 data bytes from offset 10, and a 16-bit sum
  // at 1034, low byte first. Data longer than 1024 bytes would overrun the buffer.
  Bytes bytes(1036, 0x00);
  // Four fixed bytes, then the index as four bytes with only the low one set, then the data length
  // low byte first. A length of 300, for example, gives 0x2C then 0x01.
  const Bytes header = {0xDD,
                        0xCC,
                        0xBB,
                        0xAA,
                        static_cast<std::uint8_t>(index),
                        0,
                        0,
                        0,
                        static_cast<std::uint8_t>(data.size()),
                        static_cast<std::uint8_t>(data.size() >> 8)};
  std::copy(header.begin(), header.end(), bytes.begin());
  std::copy(data.begin(), data.end(), bytes.begin() + 10);
  // The sum covers only the header and the data, and is cut to 16 bits. The zero padding would not
  // change it anyway.
  const auto sum = static_cast<std::uint16_t>(std::accumulate(bytes.begin(), bytes.begin() + 10 + data.size(), 0u));
  bytes[1034] = static_cast<std::uint8_t>(sum);
  bytes[1035] = static_cast<std::uint8_t>(sum >> 8);
  return bytes;
}

// A one-bit BMP of 16 × 8 dots, all black.
Bytes blackBmp() {
  // One bit per dot with all pixel bits 0, so every dot takes the first palette colour.
  const test::ImageBytes bmp =
      test::BmpFile(16, 8, 1, std::vector<std::uint8_t>(16 * 8, 0), {0, 0, 0, 0, 255, 255, 255, 0});
  return Bytes(bmp.begin(), bmp.end());
}

// Stores a file of less than one frame through the download, then prints it.
std::vector<std::string> storeAndPrint(const std::string& announced, const std::string& printed, const Bytes& file) {
  const Bytes frame = fileFrame(0, file);
  // Three writes in order: the download announcement, the frame as raw text, then the print
  // command by name.
  return {key(announced), std::string(frame.begin(), frame.end()), key(printed)};
}

std::string tsplTestJob() {
  // In these cases a 30 by 30 size comes out as 240 dots at 203 dpi and 360 at 300 dpi.
  return "CLS\r\n" + BuildTsplSize("30", "30") + BuildTsplTextLine(0, "AB", TsplTextFont::kVector) + "PRINT 1\r\n";
}

std::vector<JournalEntry> entriesOf(const PrinterEngine& engine, CommandKind kind) {
  std::vector<JournalEntry> found;
  // Keeps journal order, so index 0 is the first matching command.
  for (const JournalEntry& entry : engine.journal().commands()) {
    if (entry.kind == kind) found.push_back(entry);
  }
  return found;
}

// The black dots of the label inside the rectangle.
std::size_t blackIn(const render::LabelImage& label, int x, int y, int w, int h) {
  std::size_t black = 0;
  // The loops stop at the label's height and width, so a rectangle running past the edge counts
  // only the dots that exist.
  for (int row = y; row < std::min(y + h, label.height()); ++row) {
    for (int column = x; column < std::min(x + w, label.width()); ++column) black += label.black(column, row) ? 1 : 0;
  }
  return black;
}

struct Rect {
  int x, y, w, h;
};

struct PrintCase {
  const char* what;
  const char* model;
  std::vector<std::string> sent;
  std::string file;
  int width;
  int height;
  // Every black dot must fall inside this rectangle, and at least one must.
  Rect text;  // where the printed text or image lies
};

// Each kind of print the program sends becomes one PNG of the label's size at
// the model's resolution, black where the text or image is, and the journal
// names it.
TEST(PrintDir, WritesOneLabelPerPrintAtTheModelsResolution) {
  const PrintCase cases[] = {
      {"TSPL test print", "Hawthorn", {tsplTestJob()}, "job-0001-Hawthorn-203dpi.png", 240, 240, {10, 10, 100, 50}},
      {"TSPL at 300 dpi", "Hornbeam", {tsplTestJob()}, "job-0001-Hornbeam-300dpi.png", 360, 360, {10, 10, 100, 50}},
      {"ZPL test print",
       "Juniper Plus",
       {BuildPrintTextJob(PrintTextJob::kZpl, "AB", {})},
       "job-0001-Juniper_Plus-203dpi.png",
       812,
       154,
       {0, 10, 60, 24}},
      {"CPCL page",
       "Laurel",
       {BuildPrintTextJob(PrintTextJob::kCpclPage, "AB", {})},
       "job-0001-Laurel-203dpi.png",
       576,
       80,
       {30, 40, 30, 24}},
      {"plain text lines as one page", "Pine", {"AB\r\nCD\r\n"}, "job-0001-Pine-203dpi.png", 576, 80, {0, 10, 30, 54}},
      {"stored BMP printed by name",
       "Hawthorn",
       storeAndPrint(R"(do "download" "bitmaps" "E_dot.BMP")", R"(do "print" "bitmaps" "dot.BMP")", blackBmp()),
       "job-0001-Hawthorn-203dpi.png",
       832,
       8,
       {0, 0, 16, 8}},
      {"stored template printed by name",
       "Hawthorn",
       storeAndPrint(R"(do "download" "labels" "E_tag.TSPL.prn")", R"(do "print" "labels" "E_tag.TSPL.prn")",
                     TextBytes(tsplTestJob())),
       "job-0001-Hawthorn-203dpi.png",
       240,
       240,
       {10, 10, 100, 50}},
  };
  for (const PrintCase& c : cases) {
    SCOPED_TRACE(c.what);
    const test::TempDir dir;
    PrinterEngine engine(*FindProfile(c.model));
    // Only the folder path is given; the other two fields stay empty.
    engine.setPrintDir({dir.path().string(), {}, {}});
    for (const std::string& part : c.sent) send(engine, part);
    // The folder is inspected only after the connection ends.
    engine.disconnected();

    const std::filesystem::path path = dir / c.file;
    const std::string content = test::ReadFile(path);
    const std::optional<render::LabelImage> label = render::ReadLabelPng(Bytes(content.begin(), content.end()));
    ASSERT_TRUE(label) << path;
    EXPECT_EQ(label->width(), c.width);
    EXPECT_EQ(label->height(), c.height);
    EXPECT_GT(blackIn(*label, c.text.x, c.text.y, c.text.w, c.text.h), 0u);
    // Total ink equal to the ink inside the rectangle means nothing was drawn outside it.
    EXPECT_EQ(label->blackCount(), blackIn(*label, c.text.x, c.text.y, c.text.w, c.text.h)) << "ink off the text";
    const std::vector<JournalEntry> written = entriesOf(engine, CommandKind::LabelWritten);
    ASSERT_EQ(written.size(), 1u);
    // The journal records the full path, not just the file name.
    EXPECT_EQ(written[0].name, path.string());
    // Exactly one file in the folder: a print never writes extra files.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  }
}

// Jobs count from 1 per printer; a printed file whose content the printer
// never received, a label too large and a folder it cannot write to are
// journaled with the reason, and the printer goes on answering.
TEST(PrintDir, JournalsWhatItCannotPrintAndKeepsAnswering) {
  const test::TempDir dir;
  PrinterEngine engine(*FindProfile("Hawthorn"));
  engine.setPrintDir({dir.path().string(), {}, {}});
  // A 2000 mm label exceeds the size limit, so it becomes job 1, refused.
  send(engine, "CLS\r\nSIZE 2000 mm,30 mm\r\nPRINT 1\r\n");
  // Job 2 asks for content that was never downloaded.
  send(engine, key(R"(do "print" "bitmaps" "LOGO.GRF")"));
  send(engine, tsplTestJob());
  const std::vector<JournalEntry> refused = entriesOf(engine, CommandKind::LabelNotWritten);
  ASSERT_EQ(refused.size(), 2u);
  EXPECT_EQ(refused[0].name, "job-0001-Hawthorn-203dpi.png");
  EXPECT_NE(refused[0].reason.find("larger than a label may be"), std::string::npos) << refused[0].reason;
  // Refused jobs still use a number, so the next job written is 0003.
  EXPECT_EQ(refused[1].name, "job-0002-Hawthorn-203dpi.png");
  EXPECT_EQ(refused[1].reason, "the printer keeps no content of LOGO.GRF to print");
  EXPECT_TRUE(std::filesystem::exists(dir / "job-0003-Hawthorn-203dpi.png"));

  PrinterEngine unwritable(*FindProfile("Hawthorn"));
  // The folder does not exist; the reason carries the system's error text.
  unwritable.setPrintDir({(dir / "missing").string(), {}, {}});
  // The protocol question after the job shows the engine still answers after the failed write.
  send(unwritable, tsplTestJob() + "\x1B\x1B\x08");
  const std::vector<JournalEntry> failed = entriesOf(unwritable, CommandKind::LabelNotWritten);
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].reason, "No such file or directory");
  EXPECT_EQ(unwritable.takeAnswers().size(), 1u) << "the protocol question after the job";
}

TEST(PrintDir, PrintsNothingWithoutAFolder) {
  // No setPrintDir: the job is still parsed and journaled, but no label is attempted.
  PrinterEngine engine(*FindProfile("Hawthorn"));
  send(engine, tsplTestJob());
  EXPECT_EQ(entriesOf(engine, CommandKind::TsplJob).size(), 1u);
  EXPECT_TRUE(entriesOf(engine, CommandKind::LabelWritten).empty());
  EXPECT_TRUE(entriesOf(engine, CommandKind::LabelNotWritten).empty());
}

struct NameCase {
  const char* printer;
  int job;
  int label;
  const char* model;
  int dpi;
  const char* name;
};

TEST(PrintDir, NamesEachLabelByPrinterJobLabelModelAndResolution) {
  const NameCase cases[] = {
      {"", 7, 1, "Hornbeam", 203, "job-0007-Hornbeam-203dpi.png"},
      {"", 7, 2, "Hornbeam", 203, "job-0007-2-Hornbeam-203dpi.png"},
      {"", 12345, 1, "Juniper Plus", 300, "job-12345-Juniper_Plus-300dpi.png"},
      {"printer-3", 1, 1, "Alder-C BT", 203, "printer-3-job-0001-Alder-C_BT-203dpi.png"},
      {"", 1, 1, "a/b", 203, "job-0001-a_b-203dpi.png"},
  };
  for (const NameCase& c : cases) {
    // The printer name and a dash lead only when the name is not empty. The job number is padded
    // to four digits but never cut, as 12345 shows. The label number appears only from 2 on.
    // Spaces and slashes in the model become underscores.
    EXPECT_EQ(LabelFileName(c.printer, c.job, c.label, c.model, c.dpi), c.name);
  }
}

TEST(PrintDir, EachModelPrintsAtItsProfilesResolution) {
  // Hornbeam's profile says 300 and Hawthorn's 203.
  EXPECT_EQ(ProfileDpi(*FindProfile("Hornbeam")), 300);
  EXPECT_EQ(ProfileDpi(*FindProfile("Hawthorn")), 203);
  ModelProfile without = DefaultProfile();
  without.settings.values.erase("dpi");
  // A missing dpi value falls back to 203.
  EXPECT_EQ(ProfileDpi(without), 203);
  without.settings.values["dpi"] = "x";
  // A dpi value that is not a number also gives 203.
  EXPECT_EQ(ProfileDpi(without), 203);
}

}  // namespace
}  // namespace vorn::sim
