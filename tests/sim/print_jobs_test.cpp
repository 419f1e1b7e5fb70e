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
  friend void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }
};

std::vector<std::pair<CommandKind, std::string>> Read(const std::string& data, std::size_t piece) {
  PrintJobReader reader;
  std::vector<std::pair<CommandKind, std::string>> jobs;
  for (std::size_t at = 0; at < data.size(); at += piece) {
    const std::string part = data.substr(at, piece);
    for (const JournalEntry& job : reader.feed(Bytes(part.begin(), part.end()))) jobs.emplace_back(job.kind, job.value);
  }
  if (auto last = reader.finish()) jobs.emplace_back(last->kind, last->value);
  return jobs;
}

class PrintJobReaderTest : public testing::TestWithParam<ReadCase> {};

// Whole, and in pieces of one and of five bytes: the pieces never change the jobs.
TEST_P(PrintJobReaderTest, TellsEachJobByItsLanguage) {
  for (const std::size_t piece : {GetParam().data.size() + 1, std::size_t{1}, std::size_t{5}}) {
    EXPECT_EQ(Read(GetParam().data, piece), GetParam().jobs) << "pieces of " << piece;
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
        ReadCase{"AnUnfinishedJobPrintsNothing", "CLS\r\nTEXT 10,10,\"0\",0,1,1,\"ab\"\r\n", {}}),
    [](const auto& test) { return std::string(test.param.name); });
// clang-format on

TEST(PrintJobReader, AJobTheConnectionLeftUnfinishedDoesNotSwallowTheNext) {
  PrintJobReader reader;
  const std::string cut = "CLS\r\nTEXT 10,10,\"0\",0,1,1,\"lost\"\r\n";
  EXPECT_TRUE(reader.feed(Bytes(cut.begin(), cut.end())).empty());
  EXPECT_EQ(reader.finish(), std::nullopt);
  const std::string next = "plain\n";
  const std::vector<JournalEntry> jobs = reader.feed(Bytes(next.begin(), next.end()));
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].kind, CommandKind::TextPrinted);
}

}  // namespace
}  // namespace vorn::sim
