/*
 * Tests the printer list file, where each non-blank line is one entry of five bar-separated
 * fields, read in the detected encoding or the caller's ANSI code page. LoadPrinterList reads the
 * list and writes a default line when the file is missing or blank. SavePrinterList rewrites the
 * whole file, AppendPrinterEntry adds one line and ReplacePrinterEntry replaces one entry by its
 * index. Each test gets an empty temporary folder, and the file bytes are compared afterwards to
 * show that failed or refused writes leave the old file, and nothing else, behind.
 */
#include "config/printer_list.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "core/code_page.h"
#include "support/temp_dir.h"

namespace vorn {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// The ANSI code page passed to every call here, so files without a UTF-8 mark are read and written
// as GBK.
constexpr int kGbk = kCodePageGbk;

class PrinterListFile : public ::testing::Test {
 protected:
  // The list's path inside this test's own temporary folder.
  std::string path() const { return (dir / kPrinterListFileName).string(); }
  // Files in the folder besides the list: a failed write must leave no temporary file.
  std::vector<std::string> folderNames() const {
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(dir.path())) {
      names.push_back(item.path().filename().string());
    }
    return names;
  }

  TempDir dir;
};

// A line always gives five fields: missing trailing ones become empty, and anything after the
// fifth, such as "spare", is dropped. FormatPrinterLine joins all five with bars and keeps empty
// ones, so an empty fourth field appears as "||".
TEST(PrinterLine, FieldsAreSplitAtEveryBarMissingOnesEmptyExtraOnesIgnored) {
  struct Case {
    const char* line;
    PrinterEntry entry;
  } cases[] = {
      {"Fir|NET|NET,192.168.0.33|shelf 2|1", {"Fir", "NET", "NET,192.168.0.33", "shelf 2", "1"}},
      {"Hawthorn|USB|USB", {"Hawthorn", "USB", "USB", "", ""}},
      {"Hawthorn|USB|USB|left", {"Hawthorn", "USB", "USB", "left", ""}},
      {"Hawthorn|COM|COM1,BAUDRATE_9600|a|2|spare", {"Hawthorn", "COM", "COM1,BAUDRATE_9600", "a", "2"}},
      {"Hawthorn", {"Hawthorn", "", "", "", ""}},
      {"||||", {"", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(ParsePrinterLine(c.line), c.entry);
  }
  EXPECT_EQ(FormatPrinterLine({"Fir", "NET", "NET,10.0.0.1", "", "2"}), "Fir|NET|NET,10.0.0.1||2");
}

// A field is storable only if it would read back unchanged. A bar or a line break would split the
// line or the file differently, and non-UTF-8 bytes or characters GBK lacks cannot be written in
// the code page.
TEST(PrinterLine, OnlyTextThatReadsBackTheSameIsStorable) {
  struct Case {
    const char* title;
    std::string text;
    bool storable;
  } cases[] = {
      {"plain", "shelf 2", true},
      {"chinese held by GBK", "备注", true},
      {"bar would split the line", "a|b", false},
      {"line break would split the file", "a\nb", false},
      {"carriage return", "a\rb", false},
      {"not UTF-8", "a\xFF", false},
      {"not held by GBK", "\xF0\x9F\x98\x80", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(IsStorablePrinterField(c.text, kGbk), c.storable);
  }
}

// Raw file content, and the entries LoadPrinterList must return for it.
struct LoadCase {
  const char* title;
  std::string file;
  std::vector<PrinterEntry> entries;
  friend void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.title; }
};

class PrinterListLoading : public PrinterListFile, public ::testing::WithParamInterface<LoadCase> {};

// Loading an existing list must report no read fault, write no default and leave every byte of the
// file as it was.
TEST_P(PrinterListLoading, ReadsEveryNonBlankLineAsOneEntryAndLeavesTheFile) {
  const LoadCase& c = GetParam();
  WriteFile(path(), c.file);
  const PrinterListLoad load = LoadPrinterList(path(), "Hawthorn", kGbk);
  EXPECT_TRUE(load.readStatus.ok());
  EXPECT_FALSE(load.wroteDefault);
  EXPECT_EQ(load.entries, c.entries);
  EXPECT_EQ(ReadFile(path()), c.file);
}

// Lines holding only blanks, tabs or nothing are skipped, and other lines are kept untrimmed. A
// missing final line end is accepted, and no line length limit applies. A leading UTF-8 mark
// switches reading to UTF-8; otherwise the code page decodes whole characters, so a trailing "|"
// byte inside one does not split fields. Bytes invalid in the code page become question marks
// instead of failing the load.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrinterListLoading,
    ::testing::Values(
        LoadCase{"BlankLinesBetweenEntriesSkipped",
                 "\r\nFir|USB|USB||1\r\n   \r\n\t\r\nHawthorn|LPT|LPT1|back|0\r\n\r\n",
                 {{"Fir", "USB", "USB", "", "1"}, {"Hawthorn", "LPT", "LPT1", "back", "0"}}},
        LoadCase{"UntrimmedLineKept", "  Fir|USB|USB| note |\n", {{"  Fir", "USB", "USB", " note ", ""}}},
        LoadCase{"ThreeFieldsAndNoLastLineEnd", "Hawthorn|USB|USB", {{"Hawthorn", "USB", "USB", "", ""}}},
        LoadCase{"LongLineReadWhole",
                 "Fir|USB|USB|" + std::string(10000, 'x') + "|1\r\n",
                 {{"Fir", "USB", "USB", std::string(10000, 'x'), "1"}}},
        LoadCase{"AnsiCodePageText", "Fir|USB|USB|\xB1\xB8\xD7\xA2|1\r\n", {{"Fir", "USB", "USB", "备注", "1"}}},
        // 0x81 0x7C is one GBK character whose second byte is "|".
        LoadCase{
            "MultiByteCharacterEndingInBarNotSplit", "Fir|USB|USB|\x81\x7C|1\r\n", {{"Fir", "USB", "USB", "亅", "1"}}},
        LoadCase{"BytesInvalidInTheCodePageReadAsQuestionMarks",
                 "Fir|USB|USB|n|a\xFF\x81\r\nHawthorn|USB|USB||\r\n",
                 {{"Fir", "USB", "USB", "n", "a??"}, {"Hawthorn", "USB", "USB", "", ""}}},
        LoadCase{
            "Utf8WithByteOrderMark", "\xEF\xBB\xBF\r\nFir|USB|USB|备注|1\r\n", {{"Fir", "USB", "USB", "备注", "1"}}}));

// Both a missing file (the empty content is never written) and a file of only blank lines count as
// a first start. In each, the default entry for the given name on USB is written and returned.
// Removing the file after each pass lets every pass start from exactly the content it names.
TEST_F(PrinterListFile, FirstStartWritesTheDefaultLine) {
  for (const char* content : {"", " \r\n\r\n"}) {
    if (*content != '\0') {
      WriteFile(path(), content);
    }
    const PrinterListLoad load = LoadPrinterList(path(), "Hawthorn", kGbk);
    EXPECT_TRUE(load.wroteDefault);
    EXPECT_TRUE(load.writeStatus.ok());
    EXPECT_EQ(load.entries, (std::vector<PrinterEntry>{{"Hawthorn", "USB", "USB", "", ""}}));
    EXPECT_EQ(ReadFile(path()), "Hawthorn|USB|USB||\r\n");
    std::filesystem::remove(path());
  }
}

// A read failure still yields the default entry in memory but never writes. A folder at the path
// gives kFileError with errno EISDIR, and an oversized file gives kTooLarge.
TEST_F(PrinterListFile, AFileThatCannotBeReadIsListedAsDefaultButNeverReplaced) {
  // A folder in place of the file, and a file too large to be a list.
  std::filesystem::create_directory(path());
  PrinterListLoad load = LoadPrinterList(path(), "Hawthorn", kGbk);
  EXPECT_EQ(load.readStatus.fault, PrinterListFault::kFileError);
  EXPECT_EQ(load.readStatus.error, EISDIR);
  EXPECT_FALSE(load.wroteDefault);
  EXPECT_EQ(load.entries, (std::vector<PrinterEntry>{{"Hawthorn", "USB", "USB", "", ""}}));
  EXPECT_TRUE(std::filesystem::is_directory(path()));
  std::filesystem::remove(path());

  // The content exceeds kMaxPrinterListBytes by the length of its first line, so it is over the
  // limit whichever comparison the loader uses.
  const std::string huge = "Fir|USB|USB||\r\n" + std::string(kMaxPrinterListBytes, ' ');
  WriteFile(path(), huge);
  load = LoadPrinterList(path(), "Hawthorn", kGbk);
  EXPECT_EQ(load.readStatus.fault, PrinterListFault::kTooLarge);
  // After a too-large read, both save and append must refuse, so the oversized file survives byte
  // for byte.
  EXPECT_FALSE(SavePrinterList(path(), load.entries, kGbk).ok());
  EXPECT_FALSE(AppendPrinterEntry(path(), {"Fir", "USB", "USB", "", ""}, kGbk).ok());
  EXPECT_EQ(ReadFile(path()), huge);
}

// Save writes an empty first line, then one CRLF-ended line per entry in the code page, so the old
// blank lines vanish. The 0600 mode set beforehand must survive the rewrite, and reading the
// result must give back the same entries.
TEST_F(PrinterListFile, SaveWritesAnEmptyFirstLineThenOneLinePerEntryKeepingPermissions) {
  WriteFile(path(), "\r\nFir|USB|USB||1\r\n\r\nHawthorn|LPT|LPT1|back|0\r\n\r\nRowan|USB|USB||\r\n");
  std::filesystem::permissions(path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  std::vector<PrinterEntry> entries;
  ASSERT_TRUE(ReadPrinterList(path(), kGbk, entries).ok());
  // Drops the middle entry, Hawthorn, so its line must be absent after the save.
  entries.erase(entries.begin() + 1);
  entries[0].notes = "备注";

  ASSERT_TRUE(SavePrinterList(path(), entries, kGbk).ok());
  EXPECT_EQ(ReadFile(path()), "\r\nFir|USB|USB|\xB1\xB8\xD7\xA2|1\r\nRowan|USB|USB||\r\n");
  struct stat status {};
  ASSERT_EQ(stat(path().c_str(), &status), 0);
  // Masking with 0777 compares only the permission bits.
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  std::vector<PrinterEntry> again;
  ASSERT_TRUE(ReadPrinterList(path(), kGbk, again).ok());
  EXPECT_EQ(again, entries);
}

// A file that began with a UTF-8 mark is saved as UTF-8 with the mark again. A four-byte character
// refused elsewhere under GBK therefore survives, and the 10000-character field is written whole.
TEST_F(PrinterListFile, LongLineAndUtf8FileRoundTripThroughSave) {
  WriteFile(path(),
            "\xEF\xBB\xBF"
            "Fir|USB|USB|\xF0\x9F\x98\x80|1\r\nHawthorn|USB|USB|" +
                std::string(10000, 'n') + "|\r\n");
  std::vector<PrinterEntry> entries;
  ASSERT_TRUE(ReadPrinterList(path(), kGbk, entries).ok());
  ASSERT_TRUE(SavePrinterList(path(), entries, kGbk).ok());
  EXPECT_EQ(ReadFile(path()),
            "\xEF\xBB\xBF\r\nFir|USB|USB|\xF0\x9F\x98\x80|1\r\nHawthorn|USB|USB|" + std::string(10000, 'n') + "|\r\n");
}

// Limits the size of files this process may write, as a full disk would,
// until the object goes away.
class FileSizeLimit {
 public:
  // The soft file-size limit is lowered while the hard limit stays. SIGXFSZ is ignored, so a write
  // past the limit fails with EFBIG instead of ending the test process.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limited{bytes, saved_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  // Puts back the limit and the signal handler saved by the constructor.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  // The RLIMIT_FSIZE in force before construction, and the SIGXFSZ handler it replaced.
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

// A 4096-character field under a 1024-byte limit fails part way with EFBIG. Fields that cannot be
// stored are refused as kNotStorable with error 0. In every case, the old content must remain and
// no other file may be left in the folder.
TEST_F(PrinterListFile, AFailedSaveLeavesTheOldFileWholeAndSaysWhy) {
  const std::string old = "\r\nFir|USB|USB||1\r\nHawthorn|USB|USB||\r\n";
  struct Case {
    const char* title;
    std::vector<PrinterEntry> entries;
    bool limitSize;
    PrinterListFault fault;
    int error;
  } cases[] = {
      {"write fails part way",
       {{"Fir", "USB", "USB", std::string(4096, 'n'), "1"}},
       true,
       PrinterListFault::kFileError,
       EFBIG},
      {"bar in the notes", {{"Fir", "USB", "USB", "a|b", "1"}}, false, PrinterListFault::kNotStorable, 0},
      {"line break in the notes", {{"Fir", "USB", "USB", "a\r\nb", "1"}}, false, PrinterListFault::kNotStorable, 0},
      {"notes not UTF-8", {{"Fir", "USB", "USB", "a\xC3", "1"}}, false, PrinterListFault::kNotStorable, 0},
      {"notes outside the code page",
       {{"Fir", "USB", "USB", "\xF0\x9F\x98\x80", "1"}},
       false,
       PrinterListFault::kNotStorable,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    WriteFile(path(), old);
    PrinterListStatus status;
    if (c.limitSize) {
      // Scoped to the save alone, so the limit is lifted before ReadFile and the next case.
      const FileSizeLimit limit(1024);
      status = SavePrinterList(path(), c.entries, kGbk);
    } else {
      status = SavePrinterList(path(), c.entries, kGbk);
    }
    EXPECT_EQ(status.fault, c.fault);
    EXPECT_EQ(status.error, c.error);
    EXPECT_EQ(ReadFile(path()), old);
    EXPECT_EQ(folderNames(), std::vector<std::string>{kPrinterListFileName});
  }
}

// Saving over a folder is refused with EISDIR, and the folder stays in place.
TEST_F(PrinterListFile, ASaveOverAFolderIsRefused) {
  std::filesystem::create_directory(path());
  const PrinterListStatus status = SavePrinterList(path(), {{"Fir", "USB", "USB", "", ""}}, kGbk);
  EXPECT_EQ(status.fault, PrinterListFault::kFileError);
  EXPECT_EQ(status.error, EISDIR);
  EXPECT_TRUE(std::filesystem::is_directory(path()));
}

// For a missing file, Append creates it holding only the new line, with no empty first line as
// Save writes. When the last line has no line end, a CRLF is added before the new line. Earlier
// bytes, including ones invalid in GBK, stay untouched.
TEST_F(PrinterListFile, AppendAddsALineAndKeepsTheOthersByteForByte) {
  struct Case {
    const char* title;
    const char* before;
    const char* after;
  } cases[] = {
      {"missing file", nullptr, "Fir|NET|NET,10.0.0.7|\xB1\xB8|2\r\n"},
      {"last line without line end", "\r\nRowan|USB|USB|a\xFF|\r\nHawthorn|USB|USB",
       "\r\nRowan|USB|USB|a\xFF|\r\nHawthorn|USB|USB\r\nFir|NET|NET,10.0.0.7|\xB1\xB8|2\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // Each case starts without a file, so the nullptr case really finds none.
    std::filesystem::remove(path());
    if (c.before != nullptr) {
      WriteFile(path(), c.before);
    }
    ASSERT_TRUE(AppendPrinterEntry(path(), {"Fir", "NET", "NET,10.0.0.7", "备", "2"}, kGbk).ok());
    EXPECT_EQ(ReadFile(path()), c.after);
  }
}

// The index counts non-blank lines from zero, so 1 names the Hawthorn line. The rewrite drops the
// blank lines but keeps Rowan's bytes, including the invalid one. With two entries left, index 2
// gives kNoSuchEntry and changes nothing.
TEST_F(PrinterListFile, ReplaceCountsNonBlankLinesAndRefusesAnEntryThatIsGone) {
  WriteFile(path(), "\r\nRowan|USB|USB|a\xFF|\r\n\r\nHawthorn|USB|USB||0\r\n");
  ASSERT_TRUE(ReplacePrinterEntry(path(), 1, {"Fir", "COM", "COM3,BAUDRATE_9600", "", "1"}, kGbk).ok());
  EXPECT_EQ(ReadFile(path()), "Rowan|USB|USB|a\xFF|\r\nFir|COM|COM3,BAUDRATE_9600||1\r\n");

  const PrinterListStatus gone = ReplacePrinterEntry(path(), 2, {"Fir", "USB", "USB", "", "1"}, kGbk);
  EXPECT_EQ(gone.fault, PrinterListFault::kNoSuchEntry);
  EXPECT_EQ(ReadFile(path()), "Rowan|USB|USB|a\xFF|\r\nFir|COM|COM3,BAUDRATE_9600||1\r\n");
}

}  // namespace
}  // namespace vorn
