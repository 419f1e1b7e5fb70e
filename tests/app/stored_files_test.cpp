/*
 * Tests the helpers behind stored printer files: the file-name prefix for each storage, the
 * capacity line with grouped digits, and the font test job built for a model flag and a command
 * language, together with when the font test and its size fields are offered.
 */
#include "app/stored_files.h"

#include <gtest/gtest.h>

#include "app/font_test_job.h"
#include "core/selected_printer.h"

namespace vorn {
namespace {

// RAM maps to "R_" and flash to "E_"; the ZPL font job below puts this prefix before the font
// name.
TEST(StoredFileList, PrefixesByStorage) {
  EXPECT_EQ(StorageNamePrefix(kStorageRam), "R_");
  EXPECT_EQ(StorageNamePrefix(kStorageFlash), "E_");
}

struct CapacityCase {
  StorageCapacity capacity;
  const char* separator;
  const char* text;
};

// Groups run from the right in threes, so 7654321 with "." gives 7.654.321, and 999 or 0 get no
// separator; the separator may be a multibyte string such as U+00A0.
TEST(CapacityLine, GroupsDigitsInThrees) {
  const CapacityCase cases[] = {
      {{0, 0}, ",", "free 0, used 0"},
      {{1000, 999}, ",", "free 1,000, used 999"},
      {{7654321, 123456}, ".", "free 7.654.321, used 123.456"},
      {{1000000, 100000}, "\u00a0", "free 1\u00a0000\u00a0000, used 100\u00a0000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CapacityText("free {0}, used {1}", c.capacity, c.separator), c.text);
  }
  // Only the first of each placeholder is filled.
  EXPECT_EQ(CapacityText("{0} {0} {1}", {1, 2}, ","), "1 {0} 2");
}

struct JobCase {
  const char* name;
  FontTestRequest request;
  std::optional<std::string> job;
};

// A true first field gives the ^XA job whatever the protocol. TSPL uses the bare font name and
// puts the last two fields in its SIZE line (40 mm,25 mm). ZPL uses the name with its prefix. ESC
// yields no job at all.
TEST(FontTestJob, FollowsTheModelAndTheCommandLanguage) {
  const JobCase cases[] = {
      {"Sumac model, any language",
       {true, kProtocolTspl, "simhei.ttf", "E_", "Hi", "30", "30"},
       "^XA\r\n^CI28\r\n^FO50,50\r\n^A@N,40,40,E:simhei.ttf\r\n^FDHi^FS\r\n^XZ\r\n"},
      {"TSPL: the name alone",
       {false, kProtocolTspl, "simhei.ttf", "E_", "Hi", "40", "25"},
       "SIZE 40 mm,25 mm\r\nCLS\r\nTEXT 10,10,\"simhei.ttf\",0,48,48,\"Hi\"\r\nPRINT 1,1\r\n"},
      {"ZPL: the prefixed name",
       {false, kProtocolZpl, "simhei.ttf", "R_", "Hi", "30", "30"},
       "^XA\r\n^A@N,50,50,R_simhei.ttf\r\n^FO100,100\r\n^FDHi^FS\r\n^XZ\r\n"},
      {"ESC: none", {false, kProtocolEsc, "simhei.ttf", "E_", "Hi", "30", "30"}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(BuildFontTestJob(c.request), c.job) << c.name;
}

// The offer and the size fields follow the job rules above: TSPL and ZPL are offered, and only
// TSPL shows sizes; ESC and CPCL get neither.
TEST(FontTestJob, IsOfferedForTsplAndZplAndSizedForTsplOnly) {
  for (const int protocol : {kProtocolEsc, kProtocolTspl, kProtocolCpcl, kProtocolZpl}) {
    EXPECT_EQ(FontTestOffered(protocol), protocol == kProtocolTspl || protocol == kProtocolZpl) << protocol;
    EXPECT_EQ(FontTestSizeShown(protocol), protocol == kProtocolTspl) << protocol;
  }
}

}  // namespace
}  // namespace vorn
