/*
 * Checks PrintJobReader, which splits a byte stream into print jobs by their language. Each job
 * comes back as a journal entry with its kind, its printed text and its raw bytes. feed returns
 * the jobs that the bytes so far complete, and finish reports what the end of the connection
 * leaves; a job cut short is reported as JobNotPrinted. Every case is fed whole, in small pieces
 * and cut at each byte, so the result must not depend on where reads split the stream.
 */
#include "sim/print_jobs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorn::sim {
namespace {

struct ReadCase {
  const char* name;
  std::string data;
  // Each job's kind and the text it prints.
  std::vector<std::pair<CommandKind, std::string>> jobs;
  // gtest prints the case by its name in failure messages instead of dumping the data.
  friend void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }
};

// The jobs of the data cut at each of `cuts`, in order.
std::vector<std::pair<CommandKind, std::string>> ReadCut(const std::string& data,
                                                         const std::vector<std::size_t>& cuts) {
  // One reader spans all the pieces, so it must carry a job's partial bytes from one feed to the
  // next.
  PrintJobReader reader;
  std::vector<std::pair<CommandKind, std::string>> jobs;
  std::size_t at = 0;
  // The cuts must be in ascending order and the last must be data.size(), or bytes are skipped or
  // fed twice.
  for (std::size_t cut : cuts) {
    const std::string part = data.substr(at, cut - at);
    for (const JournalEntry& job : reader.feed(Bytes(part.begin(), part.end()))) jobs.emplace_back(job.kind, job.value);
    at = cut;
  }
  // finish adds the job the end of the data leaves, such as a last line without its end or a cut
  // job.
  if (auto last = reader.finish()) jobs.emplace_back(last->kind, last->value);
  return jobs;
}

std::vector<std::pair<CommandKind, std::string>> Read(const std::string& data, std::size_t piece) {
  std::vector<std::size_t> cuts;
  // The data is cut every `piece` bytes: 12 bytes in pieces of 5 give cuts at 5, 10 and 12. A
  // piece larger than the data yields one cut.
  for (std::size_t at = piece; at < data.size(); at += piece) cuts.push_back(at);
  cuts.push_back(data.size());
  return ReadCut(data, cuts);
}

// A parameterized fixture: each ReadCase below runs the same test body.
class PrintJobReaderTest : public testing::TestWithParam<ReadCase> {};

// Whole, in pieces of one and of five bytes, and in two pieces cut at every
// byte: the pieces never change the jobs.
TEST_P(PrintJobReaderTest, TellsEachJobByItsLanguage) {
  const std::string& data = GetParam().data;
  // data.size() + 1 feeds the data whole, and pieces of 1 byte reach every split point one at a
  // time.
  for (const std::size_t piece : {data.size() + 1, std::size_t{1}, std::size_t{5}}) {
    EXPECT_EQ(Read(data, piece), GetParam().jobs) << "pieces of " << piece;
  }
  // Every single split point is tried once with two pieces.
  for (std::size_t cut = 1; cut < data.size(); ++cut) {
    EXPECT_EQ(ReadCut(data, {cut, data.size()}), GetParam().jobs) << "cut after byte " << cut;
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Jobs, PrintJobReaderTest,
    testing::Values(
        ReadCase{"Tspl", "CLS\r\nSIZE 40 mm,30 mm\r\nTEXT 10,10,\"0\",0,1,1,\"a,b\"\r\nPRINT 1\r\n",
                 {{CommandKind::TsplJob, "a,b"}}},
        ReadCase{"CpclPagesOneAfterAnother", "! 0 200 200 80 1\r\nTEXT 5 0 30 40 a b\r\nPRINT\r\n"
                                             "! 0 200 200 80 1\r\nTEXT 5 0 30 40 c\r\nPRINT\r\n",
                 {{CommandKind::CpclPage, "a b"}, {CommandKind::CpclPage, "c"}}},
        ReadCase{"ZplFieldsOnOneLine", "^XA\r\n^LL154^FO0,10^FDab^FS^FO0,64^FDcd^FS\r\n^XZ\r\n",
                 {{CommandKind::ZplLabel, "ab\ncd"}}},
        ReadCase{"EscSBeforeAJob", "\x1BSN\r\nA10,10,0,1,2,2,N,\"ab\"\r\nP1\r\n", {{CommandKind::EplJob, "ab"}}},
        ReadCase{"PlainLinesAndALastLineWithoutItsEnd", "one\r\ntwo\nthree",
                 {{CommandKind::TextPrinted, "one"}, {CommandKind::TextPrinted, "two"},
                  {CommandKind::TextPrinted, "three"}}},
        ReadCase{"AJobCutByTheConnectionsEndIsNotPrinted", "CLS\r\nTEXT 10,10,\"0\",0,1,1,\"ab\"\r\n",
                 {{CommandKind::JobNotPrinted, ""}}},
        ReadCase{"ZplWithByteOrderMarkCommentsAndNoLastLineEnd",
                 "\xEF\xBB\xBF^XA\n\n^FX Big box\n^FO50,50\n^GB300,200,10^FS\n\n^FX Small box\n^XZ",
                 {{CommandKind::ZplLabel, ""}}},
        ReadCase{"ZplLabelsWithoutLineEnds", "^XA^FO1,1^FDa^FS^XZ^xa^FDb^FS^xz",
                 {{CommandKind::ZplLabel, "a"}, {CommandKind::ZplLabel, "b"}}},
        ReadCase{"ZplIndentedWithBlanksAfterXa", "  \r\n\t^XA   \r\n   ^FO1,1^FDa^FS\r\n^XZ   \r\n\r\n",
                 {{CommandKind::ZplLabel, "a"}}},
        ReadCase{"ZplCutByTheConnectionsEnd", "^XA^FDa^FS", {{CommandKind::JobNotPrinted, ""}}},
        ReadCase{"ZplTildeCommandsAlonePrintNothing", "~SD20\r\n", {}},
        ReadCase{"TsplWithLfAndPrintWithoutLineEnd", "SIZE 50 mm,25 mm\nGAP 2 mm,0\nCLS\nTEXT 1,1,\"3\",0,1,1,\"x\"\nPRINT 1",
                 {{CommandKind::TsplJob, "x"}}},
        ReadCase{"TsplStartingWithItsSetup", "DIRECTION 1\r\nCLS\r\nPRINT 1,1\r\n", {{CommandKind::TsplJob, ""}}},
        ReadCase{"EplAfterABlankLineAndItsSetup", "\nI8,A,001\n\nq400\nQ200,24\nN\nA1,1,0,3,1,1,N,\"e\"\nP1,1\n",
                 {{CommandKind::EplJob, "e"}}},
        ReadCase{"CpclPrintWithoutLineEnd", "! 0 200 200 80 1\nTEXT 7 0 1 1 c\nPRINT", {{CommandKind::CpclPage, "c"}}},
        ReadCase{"BlankLinesPrintOnlyAfterText", "\r\none\r\n\r\n^XA^XZ\r\n\r\ntwo\n",
                 {{CommandKind::TextPrinted, "one"}, {CommandKind::TextPrinted, ""}, {CommandKind::ZplLabel, ""},
                  {CommandKind::TextPrinted, "two"}}},
        ReadCase{"BytesOfNoText", std::string("\x01\x00\x02\r\n", 5), {{CommandKind::JobNotPrinted, ""}}}),
    [](const auto& test) { return std::string(test.param.name); });
// clang-format on

TEST(PrintJobReader, AJobTheConnectionLeftUnfinishedDoesNotSwallowTheNext) {
  PrintJobReader reader;
  const std::string cut = "CLS\r\nTEXT 10,10,\"0\",0,1,1,\"lost\"\r\n";
  // An unfinished job yields nothing from feed; it waits for more bytes.
  EXPECT_TRUE(reader.feed(Bytes(cut.begin(), cut.end())).empty());
  const std::optional<JournalEntry> notPrinted = reader.finish();
  ASSERT_TRUE(notPrinted.has_value());
  EXPECT_EQ(notPrinted->kind, CommandKind::JobNotPrinted);
  EXPECT_EQ(notPrinted->reason, "the connection ended inside the job");
  // The refused job keeps all of its bytes for the journal.
  EXPECT_EQ(notPrinted->raw, Bytes(cut.begin(), cut.end()));
  const std::string next = "plain\n";
  // After finish, the reader starts clean: the next line is plain text, not part of the lost job.
  const std::vector<JournalEntry> jobs = reader.feed(Bytes(next.begin(), next.end()));
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].kind, CommandKind::TextPrinted);
}

// A job's bytes are its own: without the byte-order mark or ESC "S" before it.
TEST(PrintJobReader, AJobsBytesLeaveOutWhatComesBeforeIt) {
  // Each lead is a prefix that the job's raw bytes must not include; for CR LF, that means a blank
  // line before the label.
  for (const std::string lead : {"\xEF\xBB\xBF", "\x1BS", "\r\n"}) {
    PrintJobReader reader;
    const std::string data = lead + "^XA^FDa^FS^XZ";
    const std::vector<JournalEntry> jobs = reader.feed(Bytes(data.begin(), data.end()));
    ASSERT_EQ(jobs.size(), 1u);
    const std::string job = "^XA^FDa^FS^XZ";
    EXPECT_EQ(jobs[0].raw, Bytes(job.begin(), job.end()));
  }
}

}  // namespace
}  // namespace vorn::sim
