#include "params/file_name_check.h"

#include <gtest/gtest.h>

#include <string>

#include "params/settings_file.h"

namespace vorn {
namespace {

std::string keyOf(std::string_view key) { return std::string(key); }

TEST(StoredFileNameCheck, RefusesALongNameABlankAnywhereAndWideCharacters) {
  struct Case {
    std::string name;
    const char* message;  // nullptr: accepted
  };
  const Case cases[] = {
      {"logo.bmp", nullptr},
      {std::string(28, 'a') + ".ttf", nullptr},
      {"caf\xC3\xA9.bmp", nullptr},  // U+00E9 is still a single byte in the printer's code page
      {std::string(29, 'a') + ".ttf", "_Err_FileNameLength"},
      {"picture one.bmp", "msgASCIIFileName"},
      {" logo.bmp", "msgASCIIFileName"},
      {"logo.bmp ", "msgASCIIFileName"},
      {"\xC4\x80.bmp", "msgASCIIFileName"},  // U+0100
      {"\xE7\xBA\xBF.bmp", "msgASCIIFileName"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("'" + c.name + "'");
    const auto refused = CheckStoredFileName(c.name, keyOf);
    if (c.message == nullptr) {
      EXPECT_EQ(refused, std::nullopt);
    } else {
      EXPECT_EQ(refused, (ParaMessage{true, c.message}));
    }
  }
}

TEST(StoredFileNameCheck, TheLengthMessageNamesThirtyThree) {
  const auto refused = CheckStoredFileName(std::string(33, 'a'), [](std::string_view) { return "over %d"; });
  EXPECT_EQ(refused, (ParaMessage{true, "over 33"}));
}

// A settings file's name is trimmed before the same check: a blank at its
// ends passes there, though not in a stored file's name.
TEST(StoredFileNameCheck, ASettingsFileNameIsTrimmedFirst) {
  EXPECT_EQ(CheckSettingsFileName("/x/ keep.ini ", keyOf), std::nullopt);
  EXPECT_EQ(CheckStoredFileName(" keep.ini ", keyOf), (ParaMessage{true, "msgASCIIFileName"}));
}

}  // namespace
}  // namespace vorn
