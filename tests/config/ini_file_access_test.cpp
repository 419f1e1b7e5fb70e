/*
 * Exercises IniFiles, which reads and writes INI values in files on disk. It handles UTF-16 with a
 * byte-order mark, UTF-8 with or without one, and otherwise the code page it was built with, and
 * writes edited text back in the same encoding. Unreadable, oversized or missing files read as
 * empty, and a write is refused rather than risk the file. Each test checks that the folder holds
 * nothing extra afterwards and that reads follow changes others make on disk.
 */
#include "config/ini_file_access.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "config/ini_test_bytes.h"
#include "support/file_size_limit.h"
#include "support/temp_dir.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::BytesOf;
using test::StringOf;
using test::Utf16Bytes;

// Fixture giving each test an empty scratch folder and one IniFiles built for the GBK code page,
// the fallback the Gbk cases rely on.
class IniFilesTest : public testing::Test {
 protected:
  // Joins a name under the scratch folder; the name may contain subfolders.
  std::string pathOf(const std::string& name) const { return (dir_ / name).string(); }

  // Everything in the folder, so a leftover temporary file shows.
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    // Recursive, so a file left in a subfolder shows too; names are made relative and sorted so
    // the lists compare directly.
    for (const auto& entry : fs::recursive_directory_iterator(dir_.path())) {
      names.push_back(entry.path().lexically_relative(dir_.path()).string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  test::TempDir dir_;
  // One instance serves the whole test, so reads after writes also go through whatever it keeps
  // between calls.
  IniFiles files_{kCodePageGbk};
};

void SetModified(const std::string& path, timespec modified) {
  // Index 0 is the access time, left as it is by UTIME_OMIT; index 1 sets the modification time to
  // the given seconds and nanoseconds.
  const timespec times[2] = {{0, UTIME_OMIT}, modified};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Gives the modification time with nanoseconds, used to give a replacement file the same time as
// the one it replaces.
timespec ModifiedOf(const std::string& path) {
  struct stat status {};
  stat(path.c_str(), &status);
  return status.st_mtim;
}

struct StoredCase {
  const char* name;
  Bytes original;
  Bytes expected;
  friend void PrintTo(const StoredCase& c, std::ostream* out) { *out << c.name; }
};

class IniFilesEncodingTest : public IniFilesTest, public testing::WithParamInterface<StoredCase> {};

TEST_P(IniFilesEncodingTest, WritesKeepTheEncodingAndEveryOtherByte) {
  const std::string path = pathOf("settings.ini");
  test::WriteFile(path, StringOf(GetParam().original));
  // Reading first also checks that the old value decodes from each encoding.
  ASSERT_EQ(files_.ReadIniValue(path, "Main", "Key"), "旧值");

  // Written as main/KEY, the existing Key line is still the one replaced and keeps its spelling,
  // as the expected bytes show.
  ASSERT_TRUE(files_.WriteIniValue(path, "main", "KEY", "打印机"));
  // The second write adds a key after Key, so it must start from the text the first write left.
  ASSERT_TRUE(files_.WriteIniValue(path, "Main", "Added", "新"));

  // Every other byte must come back unchanged: byte-order mark, comment, odd line, blank line and
  // line endings.
  EXPECT_EQ(BytesOf(test::ReadFile(path)), GetParam().expected);
  EXPECT_EQ(files_.ReadIniValue(path, "Main", "Key"), "打印机");
  // A fresh IniFiles reads with nothing carried over from files_.
  EXPECT_EQ(IniFiles(kCodePageGbk).ReadIniValue(path, "Main", "Added"), "新");
  EXPECT_EQ(entries(), std::vector<std::string>{"settings.ini"});
}

// Names raw bytes as code-page text; they are taken exactly as given.
Bytes Gbk(std::string_view bytes) { return BytesOf(bytes); }

// Each pair is the file before and after the two writes above.
INSTANTIATE_TEST_SUITE_P(
    Encodings, IniFilesEncodingTest,
    testing::Values(
        StoredCase{"Utf16LeWithMark",
                   Utf16Bytes(u"; 注释\r\n[Main]\r\nKey=旧值\r\n odd line\r\n\r\n[Other]\r\nKey=x\r\n", false, true),
                   Utf16Bytes(u"; 注释\r\n[Main]\r\nKey=打印机\r\nAdded=新\r\n odd line\r\n\r\n[Other]\r\nKey=x\r\n",
                              false, true)},
        StoredCase{"Utf16BeWithMark",
                   Utf16Bytes(u"; 注释\r\n[Main]\r\nKey=旧值\r\n odd line\r\n\r\n[Other]\r\nKey=x\r\n", true, true),
                   Utf16Bytes(u"; 注释\r\n[Main]\r\nKey=打印机\r\nAdded=新\r\n odd line\r\n\r\n[Other]\r\nKey=x\r\n",
                              true, true)},
        StoredCase{"Utf8WithMark", BytesOf("\xEF\xBB\xBF; 注释\n[Main]\nKey=旧值\n odd line\n\n[Other]\nKey=x\n"),
                   BytesOf("\xEF\xBB\xBF; 注释\n[Main]\nKey=打印机\nAdded=新\n odd line\n\n[Other]\nKey=x\n")},
        StoredCase{"Utf8", BytesOf("; 注释\n[Main]\nKey=旧值\n odd line\n\n[Other]\nKey=x\n"),
                   BytesOf("; 注释\n[Main]\nKey=打印机\nAdded=新\n odd line\n\n[Other]\nKey=x\n")},
        StoredCase{"Gbk",
                   Gbk("; \xD7\xA2\xCA\xCD\r\n[Main]\r\nKey=\xBE\xC9\xD6\xB5\r\n odd line\r\n\r\n[Other]\r\nKey=x\r\n"),
                   Gbk("; \xD7\xA2\xCA\xCD\r\n[Main]\r\nKey=\xB4\xF2\xD3\xA1\xBB\xFA\r\nAdded=\xD0\xC2\r\n odd "
                       "line\r\n\r\n[Other]\r\nKey=x\r\n")}),
    [](const auto& test) { return std::string(test.param.name); });

struct UnreadableCase {
  const char* name;
  Bytes bytes;
  friend void PrintTo(const UnreadableCase& c, std::ostream* out) { *out << c.name; }
};

class IniFilesUnreadableTest : public IniFilesTest, public testing::WithParamInterface<UnreadableCase> {};

// A file that can't be decoded reads as having no keys and refuses any write, so its bytes stay
// exactly as found.
TEST_P(IniFilesUnreadableTest, ReadsEmptyAndIsNeverRewritten) {
  const std::string path = pathOf("settings.ini");
  test::WriteFile(path, StringOf(GetParam().bytes));

  EXPECT_EQ(files_.ReadIniValue(path, "Main", "Key"), "");
  EXPECT_FALSE(files_.IniKeyExists(path, "Main", "Key"));
  EXPECT_FALSE(files_.IniKeyExistsIgnoreCase(path, "Main", "Key"));
  EXPECT_FALSE(files_.WriteIniValue(path, "Main", "Key", "new"));
  EXPECT_EQ(BytesOf(test::ReadFile(path)), GetParam().bytes);
  EXPECT_EQ(entries(), std::vector<std::string>{"settings.ini"});
}

// Appends one byte, used here to give UTF-16 text an odd length.
Bytes WithExtraByte(Bytes bytes) {
  bytes.push_back('x');
  return bytes;
}

// UTF-16 with an odd byte count or without a mark, a UTF-8 mark followed by bytes that are not
// UTF-8, bytes valid in neither UTF-8 nor the GBK fallback, and binary data.
INSTANTIATE_TEST_SUITE_P(
    BadInput, IniFilesUnreadableTest,
    testing::Values(UnreadableCase{"Utf16WithOddByteCount",
                                   WithExtraByte(Utf16Bytes(u"[Main]\r\nKey=v\r\n", false, true))},
                    UnreadableCase{"Utf16WithoutMark", Utf16Bytes(u"[Main]\r\nKey=v\r\n", false, false)},
                    UnreadableCase{"Utf8MarkThenGbk", BytesOf("\xEF\xBB\xBF[Main]\nKey=\xB4\xF2\n")},
                    UnreadableCase{"NeitherUtf8NorGbk", BytesOf("[Main]\nKey=\xFF\xFF\n")},
                    UnreadableCase{"Binary", {0x7F, 'E', 'L', 'F', 0x02, 0x01, 0x01, 0x00, 0xFF, 0xFE, '[', 'M', ']'}}),
    [](const auto& test) { return std::string(test.param.name); });

// One byte over kMaxIniFileBytes stops both reading and writing, even though the key sits at the
// very start.
TEST_F(IniFilesTest, FileOverTheSizeCapIsNotRead) {
  const std::string path = pathOf("huge.ini");
  {
    std::ofstream out(path, std::ios::binary);
    const std::string head = "[Main]\nKey=v\n";
    // The 13-byte head plus padding makes the file exactly kMaxIniFileBytes + 1 bytes.
    out << head << std::string(kMaxIniFileBytes + 1 - head.size(), ' ');
  }
  EXPECT_EQ(files_.ReadIniValue(path, "Main", "Key"), "");
  EXPECT_FALSE(files_.WriteIniValue(path, "Main", "Key", "new"));
  // The file was neither truncated nor rewritten.
  EXPECT_EQ(fs::file_size(path), kMaxIniFileBytes + 1);
  EXPECT_EQ(entries(), std::vector<std::string>{"huge.ini"});
}

// A missing file and an empty one behave alike: there is no value, and the first write creates
// plain UTF-8 with LF endings and no mark, even though the instance was built for GBK.
TEST_F(IniFilesTest, MissingOrEmptyFileReadsEmptyAndIsCreatedAsPlainUtf8) {
  for (const bool exists : {false, true}) {
    const std::string path = pathOf(exists ? "empty.ini" : "missing.ini");
    if (exists) {
      test::WriteFile(path, "");
    }
    EXPECT_EQ(files_.ReadIniValue(path, "Main", "Key"), "");
    ASSERT_TRUE(files_.WriteIniValue(path, "Main", "Key", "打印机"));
    EXPECT_EQ(test::ReadFile(path), "[Main]\nKey=打印机\n");
  }
}

// The file-level checks follow the IniDocument rules: the section matches ignoring case, the key
// matches exactly or ignoring case, and a missing file has no keys.
TEST_F(IniFilesTest, KeyExistsThroughTheFile) {
  const std::string path = pathOf("settings.ini");
  test::WriteFile(path, "[Main]\nPortName=COM1\n");
  EXPECT_TRUE(files_.IniKeyExists(path, "MAIN", "PortName"));
  EXPECT_FALSE(files_.IniKeyExists(path, "Main", "portname"));
  EXPECT_TRUE(files_.IniKeyExistsIgnoreCase(path, "Main", "portname"));
  EXPECT_FALSE(files_.IniKeyExistsIgnoreCase(path, "Main", "Speed"));
  EXPECT_FALSE(files_.IniKeyExistsIgnoreCase(pathOf("missing.ini"), "Main", "PortName"));
}

TEST_F(IniFilesTest, SectionKeysThroughTheFile) {
  const std::string path = pathOf("catalogue.ini");
  // A UTF-16 catalogue lists the keys of one section in file order; an absent section or file
  // gives an empty list.
  test::WriteFile(path,
                  StringOf(Utf16Bytes(u"[2052]\r\n_OK=确定\r\n_Cancel=取消\r\n[1033]\r\n_OK=OK\r\n", false, true)));
  EXPECT_EQ(files_.ReadSectionKeys(path, "2052"), (std::vector<std::string>{"_OK", "_Cancel"}));
  EXPECT_TRUE(files_.ReadSectionKeys(path, "1028").empty());
  EXPECT_TRUE(files_.ReadSectionKeys(pathOf("missing.ini"), "2052").empty());
}

// Each refused write leaves the GBK file byte for byte as it was: a line break in a value, an
// equals sign in a key, and a character the GBK code page can't encode.
TEST_F(IniFilesTest, RefusedWritesLeaveTheFileAlone) {
  const std::string path = pathOf("settings.ini");
  const std::string original = "[Main]\r\nKey=\xB4\xF2\r\n";  // GBK
  test::WriteFile(path, original);
  const struct {
    const char* name;
    const char* key;
    const char* value;
  } cases[] = {
      {"LineBreakInValue", "Key", "x\r\n[Evil]\r\nKey=1"},
      {"EqualsInKey", "Evil=1", "x"},
      {"CharacterGbkCannotHold", "Key", "😀"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(files_.WriteIniValue(path, "Main", c.key, c.value)) << c.name;
    EXPECT_EQ(test::ReadFile(path), original) << c.name;
  }
  // A refused write to a missing file does not create it, as the folder listing then shows.
  EXPECT_FALSE(files_.WriteIniValue(pathOf("new.ini"), "Main", "Key", "x\n[Evil]"));
  EXPECT_EQ(entries(), std::vector<std::string>{"settings.ini"});
}

TEST_F(IniFilesTest, SeveralValuesAreWrittenAllOrNone) {
  const std::string path = pathOf("record.ini");
  test::WriteFile(path, "[Record]\r\nNo=0\r\n");
  // Three values go in one write: No is replaced and the others are appended in order, with the
  // file's CRLF endings.
  EXPECT_TRUE(files_.WriteIniValues(path, "Record", {{"No", "1"}, {"Str", "VID_2E7C&PID_0102"}, {"Time", "t"}}));
  EXPECT_EQ(test::ReadFile(path), "[Record]\r\nNo=1\r\nStr=VID_2E7C&PID_0102\r\nTime=t\r\n");
  // One bad value fails the whole batch, so No keeps 1 even though its own new value was
  // acceptable.
  EXPECT_FALSE(files_.WriteIniValues(path, "Record", {{"No", "0"}, {"Str", "x\r\n[Evil]"}}));
  EXPECT_EQ(files_.ReadIniValue(path, "Record", "No"), "1");
  EXPECT_EQ(entries(), std::vector<std::string>{"record.ini"});
}

// Four paths where a write can't succeed: a missing folder, a file used as a folder, a folder as
// the target, and two links pointing at each other.
TEST_F(IniFilesTest, FailedWritesReturnFalseAndLeaveNothingBehind) {
  test::WriteFile(pathOf("plain"), "not a folder");
  fs::create_directory(dir_ / "folder.ini");
  fs::create_symlink("loop-b.ini", dir_ / "loop-a.ini");
  fs::create_symlink("loop-a.ini", dir_ / "loop-b.ini");
  const std::vector<std::string> before = entries();
  const struct {
    const char* name;
    std::string path;
  } cases[] = {
      {"FolderMissing", pathOf("missing/settings.ini")},
      {"FolderIsAFile", pathOf("plain/settings.ini")},
      {"TargetIsAFolder", pathOf("folder.ini")},
      {"LinkLoop", pathOf("loop-a.ini")},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(files_.WriteIniValue(c.path, "Main", "Key", "v")) << c.name;
  }
  // Failures must leave no temporary file and must not create the missing folder.
  EXPECT_EQ(entries(), before);
}

// Ignores SIGXFSZ and limits the size of files this process writes, for one test.
class FileSizeLimit {
 public:
  // SIGXFSZ is ignored first, so writing past the limit makes the write call fail with an error
  // instead of ending the test process. The hard limit is kept so the soft one can be raised back.
  explicit FileSizeLimit(rlim_t bytes) {
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    const rlimit limited{bytes, previous_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  // Restores in reverse order, the size limit before the signal handler, so no write meets the
  // limit once the default handler is back.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = nullptr;
};

TEST_F(IniFilesTest, WriteFailingHalfwayKeepsTheOriginalAndRemovesTheTemporaryFile) {
  const std::string path = pathOf("settings.ini");
  const std::string original = "[Main]\nKey=old\n";
  test::WriteFile(path, original);
  {
    // The new content is cut off by the limit while it is written, as on a full disk.
    const FileSizeLimit limit(64);
    // The value plus its section and key lines exceed 64 bytes, while the 15-byte original fits.
    EXPECT_FALSE(files_.WriteIniValue(path, "Main", "Key", std::string(200, 'x')));
  }
  // Both the raw bytes and a read show the old value.
  EXPECT_EQ(test::ReadFile(path), original);
  EXPECT_EQ(files_.ReadIniValue(path, "Main", "Key"), "old");
  EXPECT_EQ(entries(), std::vector<std::string>{"settings.ini"});
}

TEST_F(IniFilesTest, ReadOnlyFolderRefusesTheWrite) {
  // Root is not stopped by permission bits, so the folder would stay writable and the test would
  // prove nothing.
  if (geteuid() == 0) {
    GTEST_SKIP() << "permission bits do not stop root";
  }
  const std::string path = pathOf("settings.ini");
  test::WriteFile(path, "[Main]\nKey=old\n");
  // Read and search only: the file can still be read, but nothing can be created or renamed in the
  // folder.
  fs::permissions(dir_.path(), fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(files_.WriteIniValue(path, "Main", "Key", "new"));
  // Write permission comes back before the checks, so entries can later be removed from the
  // folder.
  fs::permissions(dir_.path(), fs::perms::owner_all);
  EXPECT_EQ(test::ReadFile(path), "[Main]\nKey=old\n");
  EXPECT_EQ(entries(), std::vector<std::string>{"settings.ini"});
}

// A replacement that fails part way (the disk fills) leaves the old file and
// no temporary file; this one stops root too.
TEST_F(IniFilesTest, AWriteThatFailsPartWayLeavesTheOldFile) {
  const std::string path = pathOf("settings.ini");
  test::WriteFile(path, "[Main]\nKey=old\n");
  bool written = true;
  {
    // Eight bytes is less than the 15-byte original, so even content as short as the old file
    // could not fit.
    const test::FileSizeLimit fullDisk(8);
    // The result is kept and checked only after the limit is lifted, so nothing gtest writes meets
    // the limit.
    written = files_.WriteIniValue(path, "Main", "Key", "a value longer than the disk has room for");
  }
  EXPECT_FALSE(written);
  EXPECT_EQ(test::ReadFile(path), "[Main]\nKey=old\n");
  EXPECT_EQ(entries(), std::vector<std::string>{"settings.ini"});
}

TEST_F(IniFilesTest, WritesKeepPermissionBitsAndNewFilesFollowTheUmask) {
  const std::string existing = pathOf("existing.ini");
  test::WriteFile(existing, "[Main]\nKey=old\n");
  fs::permissions(existing, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // With umask 027 the check expects a new file to get 0640 (owner read and write, group read),
  // the usual 0666 less the umask; the existing file was given the same bits beforehand.
  const mode_t previousUmask = umask(027);
  const bool written = files_.WriteIniValue(existing, "Main", "Key", "new") &&
                       files_.WriteIniValue(pathOf("created.ini"), "Main", "Key", "new");
  // The umask is put back before any assertion can end the test early.
  umask(previousUmask);
  ASSERT_TRUE(written);
  EXPECT_EQ(fs::status(existing).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(fs::status(pathOf("created.ini")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// Writes follow links to the final target and leave the links in place; a dangling link gets its
// target created.
TEST_F(IniFilesTest, WritesThroughSymbolicLinksAndKeepsThem) {
  fs::create_directory(dir_ / "real");
  test::WriteFile(pathOf("real/settings.ini"), "[Main]\nKey=old\n");
  fs::create_symlink("real/settings.ini", dir_ / "link.ini");
  fs::create_symlink("link.ini", dir_ / "chain.ini");
  fs::create_symlink("real/later.ini", dir_ / "dangling.ini");
  const struct {
    const char* link;
    const char* target;
  } cases[] = {
      {"link.ini", "real/settings.ini"},
      {"chain.ini", "real/settings.ini"},
      {"dangling.ini", "real/later.ini"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(files_.WriteIniValue(pathOf(c.link), "Main", "Key", c.link)) << c.link;
    EXPECT_TRUE(fs::is_symlink(dir_ / c.link)) << c.link;
    // The target is read directly through a fresh instance, showing the content went there and not
    // into a file that replaced the link.
    EXPECT_EQ(IniFiles(kCodePageGbk).ReadIniValue(pathOf(c.target), "Main", "Key"), c.link);
    EXPECT_EQ(files_.ReadIniValue(pathOf(c.link), "Main", "Key"), c.link);
  }
}

TEST_F(IniFilesTest, ChangesOnDiskAreSeen) {
  const std::string path = pathOf("settings.ini");
  // Later than the time each round starts from, so the modification time always changes.
  const timespec later{2'000'000'000, 0};
  const struct {
    const char* name;
    std::function<void()> change;
    std::string expected;
  } cases[] = {
      {"NewContentAndTime",
       [&] {
         test::WriteFile(path, "[Main]\nKey=second value\n");
         SetModified(path, later);
       },
       "second value"},
      {"SameSizeRewrittenInPlaceWithNewTime",
       [&] {
         // "other" is as long as "first", so only the time tells the change apart.
         test::WriteFile(path, "[Main]\nKey=other\n");
         SetModified(path, later);
       },
       "other"},
      {"SameSizeAndTimeButReplacedByAnotherFile",
       [&] {
         // "again" is as long as "first" and gets the same time, so only the replacement of the
         // file itself marks the change.
         const std::string replacement = pathOf("replacement.ini");
         test::WriteFile(replacement, "[Main]\nKey=again\n");
         SetModified(replacement, ModifiedOf(path));
         fs::rename(replacement, path);
       },
       "again"},
      {"Removed", [&] { fs::remove(path); }, ""},
  };
  for (const auto& c : cases) {
    // Each round restarts from a five-character value at a fixed earlier time and reads it once,
    // so the later read must notice the change instead of starting cold.
    test::WriteFile(path, "[Main]\nKey=first\n");
    SetModified(path, {1'000'000'000, 0});
    ASSERT_EQ(files_.ReadIniValue(path, "Main", "Key"), "first") << c.name;
    c.change();
    EXPECT_EQ(files_.ReadIniValue(path, "Main", "Key"), c.expected) << c.name;
  }
}

// A value this instance wrote itself must not hide a later hand edit.
TEST_F(IniFilesTest, ChangeOnDiskAfterOwnWriteIsSeen) {
  const std::string path = pathOf("settings.ini");
  ASSERT_TRUE(files_.WriteIniValue(path, "Main", "Key", "written"));
  EXPECT_EQ(files_.ReadIniValue(path, "Main", "Key"), "written");
  test::WriteFile(path, "[Main]\nKey=edited by hand\n");
  // The edit gets a time of its own, different from the one the write left.
  SetModified(path, {2'000'000'000, 0});
  EXPECT_EQ(files_.ReadIniValue(path, "Main", "Key"), "edited by hand");
}

}  // namespace
}  // namespace vorn
