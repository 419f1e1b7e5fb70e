/*
 * Checks how the program's folders are resolved. InstalledDataDir finds an installed data folder
 * only when no files/ folder sits beside the program. Folders::For maps an AppPaths value to
 * concrete paths, either beside the program or in a per-user VornUtility folder.
 * PreparePrinterList seeds the per-user printer list from the shipped one on first run. Every test
 * builds a real tree under a TempDir.
 */
#include "config/folders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/app_paths.h"
#include "support/temp_dir.h"

namespace vorn {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// An installation under a scratch prefix: <prefix>/bin/ and the data files in
// <prefix>/share/vorn-utility/files/.
struct Installation {
  // Scratch root; bin() and data() both hang off it, so each Installation gets a tree of its own.
  TempDir root;
  std::string bin() const { return root.dir() + "usr/bin/"; }
  std::string data() const { return root.dir() + "usr/share/vorn-utility/"; }
  // Creates the program folder and a shipped files/ folder with one file under data(), so there is
  // an installed tree to find.
  Installation() {
    std::filesystem::create_directories(bin());
    WriteFile(data() + "files/Option.ini", "[Option]\n");
  }
};

TEST(InstalledDataDir, FoundOnlyWithoutFilesBesideTheProgram) {
  Installation installed;
  // From usr/bin/ the lookup reaches usr/share/vorn-utility/ under the same root, trailing slash
  // included.
  EXPECT_EQ(InstalledDataDir(installed.bin()), installed.data());

  // A build or unpacked folder has files/ beside the program; it wins.
  WriteFile(installed.bin() + "files/Option.ini", "[Option]\n");
  EXPECT_EQ(InstalledDataDir(installed.bin()), "");

  TempDir bare;
  // A folder with neither files beside it nor an installed tree gives the empty string rather than
  // an error.
  EXPECT_EQ(InstalledDataDir(bare.dir()), "");
}

TEST(Folders, InstalledProgramWritesIntoThePerUserFolder) {
  // With the last flag false, every path hangs off the first folder and there is no shipped list
  // to seed from, so ShippedPrinterListPath is empty.
  const Folders beside = Folders::For(AppPaths{"/opt/vorn/", "/root/", "/home/u/.local/share/", false});
  EXPECT_EQ(beside.PrinterListPath, "/opt/vorn/files/PrinterList.txt");
  EXPECT_EQ(beside.PgmOrCdrDir, "/opt/vorn/PgmOrCdr/");
  EXPECT_EQ(beside.ConvertedImagePath, "/opt/vorn/CBT.bmp");
  EXPECT_EQ(beside.ShippedPrinterListPath, "");

  // With the flag true, FilesDir stays in the data folder, every file the program writes moves
  // under the third path plus VornUtility/, and the shipped list is the copy in FilesDir.
  const Folders installed = Folders::For(AppPaths{"/usr/share/vorn-utility/", "/root/", "/home/u/.local/share/", true});
  EXPECT_EQ(installed.FilesDir, "/usr/share/vorn-utility/files/");
  EXPECT_EQ(installed.PrinterListPath, "/home/u/.local/share/VornUtility/PrinterList.txt");
  EXPECT_EQ(installed.PgmOrCdrDir, "/home/u/.local/share/VornUtility/PgmOrCdr/");
  EXPECT_EQ(installed.ConvertedImagePath, "/home/u/.local/share/VornUtility/CBT.bmp");
  EXPECT_EQ(installed.ShippedPrinterListPath, "/usr/share/vorn-utility/files/PrinterList.txt");
}

// Plain pointers, so a null one means the file is absent, which differs from an empty file.
struct PrinterListCase {
  const char* title;
  const char* shipped;   // nullptr: none shipped
  const char* ownList;   // nullptr: the user has none yet
  const char* expected;  // nullptr: still none afterwards
  // Lets gtest print a failing case by its title instead of dumping the struct's bytes.
  friend void PrintTo(const PrinterListCase& c, std::ostream* out) { *out << c.title; }
};

class PreparePrinterListCases : public testing::TestWithParam<PrinterListCase> {};

TEST_P(PreparePrinterListCases, FirstRunStartsFromTheShippedList) {
  const PrinterListCase& c = GetParam();
  Installation installed;
  TempDir user;
  if (c.shipped) WriteFile(installed.data() + "files/PrinterList.txt", c.shipped);
  if (c.ownList) WriteFile(user.dir() + "VornUtility/PrinterList.txt", c.ownList);
  // Both user paths are the same scratch folder, so the per-user list lands at user.dir() +
  // VornUtility/PrinterList.txt, where the user's own list was written above.
  const Folders folders = Folders::For(AppPaths{installed.data(), user.dir(), user.dir(), true});

  // Success is expected in every case, including when nothing is shipped.
  EXPECT_TRUE(PreparePrinterList(folders));

  if (c.expected) {
    EXPECT_EQ(ReadFile(folders.PrinterListPath), c.expected);
  } else {
    // With nothing to copy no list is made, but the per-user folder must still exist afterwards.
    EXPECT_FALSE(std::filesystem::exists(folders.PrinterListPath));
    EXPECT_TRUE(std::filesystem::is_directory(user.dir() + "VornUtility"));
  }
  if (c.shipped) {
    // The shipped copy is only read, never moved or altered.
    EXPECT_EQ(ReadFile(folders.ShippedPrinterListPath), c.shipped);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PreparePrinterListCases,
    testing::Values(PrinterListCase{"FirstRunCopiesTheShippedList", "Hawthorn|NET|NET,10.0.0.5|line 1|0\r\n", nullptr,
                                    "Hawthorn|NET|NET,10.0.0.5|line 1|0\r\n"},
                    PrinterListCase{"TheUsersOwnListIsKept", "Hawthorn|NET|NET,10.0.0.5||0\r\n", "Rowan|USB|USB||0\r\n",
                                    "Rowan|USB|USB||0\r\n"},
                    PrinterListCase{"NothingShippedStartsEmpty", nullptr, nullptr, nullptr}),
    [](const testing::TestParamInfo<PrinterListCase>& cases) { return std::string(cases.param.title); });

TEST(PreparePrinterList, AProgramRunFromItsFolderKeepsItsListThere) {
  TempDir folder;
  // Not installed, so the list stays in the program folder; the third path is given only to show
  // that it is never created.
  const Folders folders = Folders::For(AppPaths{folder.dir(), folder.dir(), folder.dir() + "local/", false});
  EXPECT_TRUE(PreparePrinterList(folders));
  EXPECT_FALSE(std::filesystem::exists(folder.dir() + "local"));
}

}  // namespace
}  // namespace vorn
