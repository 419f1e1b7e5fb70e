/*
 * Checks the byte-exact output of the pure builders for text print jobs. It covers each job kind
 * with its options, the line splitting that feeds them, and the single TSPL, CPCL and Rowan
 * command lines. It also covers how paper-mode answers and debug job numbers map to a job kind. A
 * parameterised suite drives BuildPrintTextJob through a table of cases; the remaining tests call
 * the smaller builders directly.
 */
#include "app/print_text_job.h"

#include <gtest/gtest.h>

#include <string>

namespace vorn {
namespace {

// Expected ahead of the ^XA that opens the label; in the table below only the UTF-8 ZPL case
// begins with it.
const std::string kViet = "\x1B\x1C& V1 setval \"viet_mode\" \"2\"\r\n";

PrintTextJobOptions Utf8Zpl() {
  PrintTextJobOptions options;
  options.utf8Zpl = true;
  return options;
}

// Both heights stay empty unless given, so the CPCL page keeps its defaults: 80 dots high, with
// rows from 40 stepping by 30.
PrintTextJobOptions MultiLine(std::optional<int> height = std::nullopt, std::optional<int> rowHeight = std::nullopt) {
  PrintTextJobOptions options;
  options.multiLine = true;
  options.printableHeight = height;
  options.rowHeight = rowHeight;
  return options;
}

struct JobCase {
  const char* name;
  PrintTextJob job;
  std::string text;
  PrintTextJobOptions options;
  std::string expected;
  // Lets the test runner name a failing case by its name instead of printing the whole struct.
  friend void PrintTo(const JobCase& c, std::ostream* out) { *out << c.name; }
};

class PrintTextJobTest : public testing::TestWithParam<JobCase> {};

TEST_P(PrintTextJobTest, BuildsTheJobByteForByte) {
  // In the table the ZPL and EPL lines sit 54 dots apart from y 10 (10, 64), and the ZPL label
  // length grows with them: 154 for one line, 208 for two. A CPCL page without multiLine keeps the
  // whole text, CR LF included, as one TEXT line. With multiLine, rows start at 40 and step by the
  // row height, so 45 gives 40, 85 and 130.
  EXPECT_EQ(BuildPrintTextJob(GetParam().job, GetParam().text, GetParam().options), GetParam().expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Jobs, PrintTextJobTest,
    testing::Values(
        JobCase{"FixedZplTwoLines", PrintTextJob::kFixedZpl, "ab\r\ncd", {},
                "^XA\r\n^LL208^FO0,10^A@N,50,50,E:SIMSUN.TTF^FDab^FS\r\n"
                "^FO0,64^A@N,50,50,E:SIMSUN.TTF^FDcd^FS\r\n^XZ\r\n"},
        JobCase{"PlainCrLfKeepsTheTextWhole", PrintTextJob::kPlainCrLf, "a\r\nb", {}, "a\r\nb\r\n"},
        JobCase{"ZplTwoLinesLabelLength208", PrintTextJob::kZpl, "ab\ncd", {},
                "^XA\r\n^LL208\r\n^LH0,0\r\n^FO0,10^CI14^A@N,24,24,E:SIMSUN.TTF^FDab^FS\r\n"
                "^FO0,64^CI14^A@N,24,24,E:SIMSUN.TTF^FDcd^FS\r\n^XZ\r\n"},
        JobCase{"ZplUtf8SendsVietModeFirst", PrintTextJob::kZpl, "Việt", Utf8Zpl(),
                kViet + "^XA\r\n^CI32\r\n^LL154\r\n^LH0,0\r\n^FO0,10^AZN,24,12^FDViệt^FS\r\n^XZ\r\n"},
        JobCase{"EplTwoLines", PrintTextJob::kEpl, "ab\ncd", {},
                "N\r\nA10,10,0,1,2,2,N,\"ab\"\r\nA10,64,0,1,2,2,N,\"cd\"\r\nP1\r\n"},
        JobCase{"PlainLf", PrintTextJob::kPlainLf, "abc", {}, "abc\n"},
        JobCase{"CpclPageOneLineOfTheWholeText", PrintTextJob::kCpclPage, "ab\r\ncd", {},
                "! 0 200 200 80 1\r\nTEXT 5 0 30 40 ab\r\ncd\r\nPRINT\r\n"},
        JobCase{"CpclPageMultiLineStepsByThirty", PrintTextJob::kCpclPage, "ab\ncd", MultiLine(),
                "! 0 200 200 80 1\r\nTEXT 5 0 30 40 ab\r\nTEXT 5 0 30 70 cd\r\nPRINT\r\n"},
        JobCase{"CpclPageHeightAndRowHeight", PrintTextJob::kCpclPage, "ab\ncd\nef",
                MultiLine(160, 45),
                "! 0 200 200 160 1\r\nTEXT 5 0 30 40 ab\r\nTEXT 5 0 30 85 cd\r\nTEXT 5 0 30 130 ef\r\nPRINT\r\n"},
        JobCase{"EmptyTextIsOneEmptyLine", PrintTextJob::kEpl, "", {}, "N\r\nA10,10,0,1,2,2,N,\"\"\r\nP1\r\n"}),
    [](const auto& test) { return std::string(test.param.name); });
// clang-format on

TEST(PrintTextLines, CrLfAndLfBothEndALineAndALoneCrStays) {
  // A lone CR ends no line, so "c\rd" stays one line; a trailing LF leaves an empty last line.
  EXPECT_EQ(PrintTextLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c\rd"}));
  EXPECT_EQ(PrintTextLines("a\n"), (std::vector<std::string>{"a", ""}));
}

TEST(LabelJobLines, TsplFontsAndSize) {
  // Spaces around the width are trimmed before " mm" is added.
  EXPECT_EQ(BuildTsplSize(" 72 ", "30"), "SIZE 72 mm,30 mm\r\n");
  // The line index sets y as 10 plus 54 per line: 0 gives 10, 1 gives 64, 2 gives 118.
  EXPECT_EQ(BuildTsplTextLine(1, "ab", TsplTextFont::kPlain), "TEXT 10,64,\"0\",0,1,1,\"ab\"\r\n");
  EXPECT_EQ(BuildTsplTextLine(0, "ab", TsplTextFont::kVector), "TEXT 10,10,\"9\",0,50,50,\"ab\"\r\n");
  EXPECT_EQ(BuildTsplTextLine(2, "ab", TsplTextFont::kUtf8), "TEXT 10,118,\"Z\",0,1,1,\"ab\"\r\n");
  EXPECT_EQ(BuildCpclLinePage("ab"), "! 0 200 200 80 1\r\nTEXT 5 0 30 40 ab\r\nPRINT\r\n");
}

TEST(LabelJobLines, RowanPageFromMillimetres) {
  // Millimetres become dots at 8 per millimetre: 30 gives 240 and 72 gives 576.
  EXPECT_EQ(BuildRowanPageStart(RowanPageDots("30", kRowanDefaultHeightDots)), "! 0 200 200 240 1\r\n");
  EXPECT_EQ(BuildRowanPageWidth(RowanPageDots("72", kRowanDefaultWidthDots)), " PW 576\r\n");
  // Text that is no whole number, such as "3x" or "", gives the default passed in, 1680 dots high
  // and 576 wide here.
  EXPECT_EQ(RowanPageDots("3x", kRowanDefaultHeightDots), 1680);
  EXPECT_EQ(RowanPageDots("", kRowanDefaultWidthDots), 576);
  EXPECT_EQ(BuildRowanTextLine(1, "cd"), "TEXT 5 0 10 64 cd\r\n");
  EXPECT_EQ(BuildRowanPageEnd(true), "FORM\r\nPRINT\r\n");
  EXPECT_EQ(BuildRowanPageEnd(false), "PRINT\r\n");
}

TEST(PaperMode, AnswersChooseTheJobByKind) {
  // The first argument is the paper-mode kind and the second the printer's answer; kind 0 chooses
  // no job.
  EXPECT_EQ(JobForPaperMode(1, "1"), PrintTextJob::kZpl);
  EXPECT_EQ(JobForPaperMode(1, "0"), PrintTextJob::kCpclPage);
  EXPECT_EQ(JobForPaperMode(2, "0"), PrintTextJob::kPlainCrLf);
  EXPECT_EQ(JobForPaperMode(2, "2"), PrintTextJob::kCpclPage);
  EXPECT_EQ(JobForPaperMode(0, "1"), std::nullopt);
}

TEST(PaperMode, DebugJobNumbersOutsideOneToSixAreRefused) {
  EXPECT_EQ(PrintTextJobFromNumber("4"), PrintTextJob::kEpl);
  EXPECT_EQ(PrintTextJobFromNumber("7"), std::nullopt);
  EXPECT_EQ(PrintTextJobFromNumber("x"), std::nullopt);
}

}  // namespace
}  // namespace vorn
