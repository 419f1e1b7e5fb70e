// The package reader, the step count and the status texts.
#include <gtest/gtest.h>

#include "firmware/firmware_package.h"
#include "firmware/section_status.h"
#include "firmware_fixture.h"

namespace vorn {
namespace {

using test::PackageSection;

// Concatenates the parts in argument order into one package image.
Bytes joined(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST(FirmwarePackageTest, WalksSectionsAndCountsSteps) {
  const FirmwarePackage package = ParseFirmwarePackage(
      joined({PackageSection(100, "boot.bin"), PackageSection(3000, "app.bin"), PackageSection(0, "empty")}));
  ASSERT_EQ(package.error, PackageError::kNone);
  ASSERT_EQ(package.sections.size(), 3u);
  EXPECT_EQ(package.sections[0], (vorn::PackageSection{0, 100, 1, "boot.bin", "V1.2"}));
  // The first section takes 76 + 100 = 176 bytes, so the second header starts at 176; the third
  // starts 76 + 3000 bytes later, at 3252.
  EXPECT_EQ(package.sections[1].headerAt, 176u);
  EXPECT_EQ(package.sections[1].dataSize, 3000u);
  EXPECT_EQ(package.sections[2].headerAt, 176u + 3076u);
  // 1 + 1, 1 + 3, 1 + 0.
  EXPECT_EQ(PackageStepCount(package.sections), 7u);
  // A lone 2500-byte section gives 4 steps: one for its header and three for its data.
  EXPECT_EQ(PackageStepCount(ParseFirmwarePackage(PackageSection(2500, "a")).sections), 4u);
}

TEST(FirmwarePackageTest, EverySectionKeepsItsRowAndTheListWaits) {
  const FirmwarePackage package =
      ParseFirmwarePackage(joined({PackageSection(100, "boot.bin"), PackageSection(3000, "app.bin")}));
  VirtualClock clock;
  std::vector<std::string> rows;
  ListPackageSections(package, clock, [&](const vorn::PackageSection& section) {
    rows.push_back(section.name);
    // Inside the callback the sleep count is odd, 1 for the first row and 3 for the second, so
    // each section has one 50 ms wait before its row and one after; two sections give four waits.
    EXPECT_EQ(clock.sleeps().size() % 2, 1u) << "a row follows the wait after its header";
  });
  EXPECT_EQ(rows, (std::vector<std::string>{"boot.bin", "app.bin"}));
  EXPECT_EQ(clock.sleeps(), (std::vector<int>{50, 50, 50, 50}));
}

TEST(FirmwarePackageTest, RefusesWhatRunsPastTheEndBeforeUsingIt) {
  const Bytes good = PackageSection(100, "a");
  Bytes hugeSize = PackageSection(0, "b");
  // Bytes 4-7 set to 0xFF make the size field 0xFFFFFFFF, far more than the bytes that follow. The
  // reader must report the data as cut at section 1 instead of reading past the end.
  hugeSize[4] = hugeSize[5] = hugeSize[6] = hugeSize[7] = 0xFF;
  struct Case {
    const char* name;
    Bytes bytes;
    PackageError error;
    // Index, from 0, of the section where the reader stopped.
    std::size_t section;
  };
  const Case cases[] = {
      {"empty", {}, PackageError::kEmpty, 0},
      {"shorter than a header", Bytes(75, 0), PackageError::kHeaderCut, 0},
      {"second header cut", joined({good, Bytes(10, 0)}), PackageError::kHeaderCut, 1},
      {"data one byte short", Bytes(good.begin(), good.end() - 1), PackageError::kDataCut, 0},
      {"size field beyond the file", joined({good, hugeSize}), PackageError::kDataCut, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FirmwarePackage package = ParseFirmwarePackage(c.bytes);
    EXPECT_EQ(package.error, c.error);
    EXPECT_EQ(package.badSection, c.section);
    // After any error no sections are kept, not even the good ones before the bad one.
    EXPECT_TRUE(package.sections.empty());
    // Every error kind, including an empty input, has a non-empty text key to show.
    EXPECT_NE(std::string(PackageErrorTextKey(package.error)), "");
  }
}

TEST(FirmwarePackageTest, MissingFileIsUnreadable) {
  test::TempDir dir;
  // A missing file and a path that names a directory both count as unreadable.
  EXPECT_EQ(LoadFirmwarePackage((dir / "none.pkg").string()).error, PackageError::kUnreadable);
  EXPECT_EQ(LoadFirmwarePackage(dir.path().string()).error, PackageError::kUnreadable);
}

TEST(SectionStatusTest, EachStatusHasItsText) {
  struct Case {
    std::uint8_t status;
    const char* key;
  };
  const Case cases[] = {
      {0, ""},
      {1, "FormGDL_err_Type"},
      {2, "FormGDL_err_Head"},
      {3, "FormGDL_err_Crc"},
      {4, "FormGDL_err_Storage "},
      {5, "FormGDL_err_StorageCheck"},
      {6, "FormGDL_err_Name"},
      {7, "FormGDL_err_Status"},
      {255, "FormGDL_err_Status"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    EXPECT_EQ(SectionStatusTextKey(c.status), c.key);
  }
  // The status words are "status " followed by the number, here 9.
  EXPECT_EQ(SectionStatusWords(9), "status 9");
}

}  // namespace
}  // namespace vorn
