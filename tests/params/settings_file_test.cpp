/*
 * Tests the settings file. SaveSettingsFile writes the family's values as lines under "[params]",
 * and LoadSettingsFile reads them back into the family without sending anything. Both reject a bad
 * name before touching the disk, and CheckSettingsFileName applies the same check on its own. A
 * text lookup turns message keys into texts; the tests pass one that returns the key, so messages
 * can be matched by key.
 */
#include "params/settings_file.h"

#include <gtest/gtest.h>

#include <string>

#include "named_value_fixture.h"
#include "support/file_size_limit.h"
#include "support/temp_dir.h"

namespace vorn {
namespace {

using test::NamedValueFixture;
using test::TempDir;

constexpr const char* kOak = "T_frmParaSet_Oak";

// Identity lookup: a message comes back as its own key, with nothing filled in.
std::string texts(std::string_view key) { return std::string(key); }

// Oak over Hawthorn, read from the virtual printer.
struct OakRead : NamedValueFixture {
  // Reads in the constructor and discards the result; the tests only need the values it leaves.
  OakRead() : NamedValueFixture("Hawthorn", kOak) { static_cast<void>(settings->read()); }
};

TEST(SettingsFile, SavedSettingsLoadBackAsTheyWereInTheTablesOrder) {
  TempDir dir;
  const std::string path = (dir / "line3.ini").string();
  OakRead saved;
  ASSERT_EQ(saved.settings->change("cmbDensity", "12"), std::nullopt);
  ASSERT_EQ(saved.settings->change("txtTearOff", "-7"), std::nullopt);
  ASSERT_EQ(SaveSettingsFile(path, saved.family(), texts), std::nullopt);
  const std::string text = test::ReadFile(path);
  // rfind from 0 is a starts-with check. Lines end in CRLF and follow the table's order, so
  // gpbReprintWhenError comes before g5.
  EXPECT_EQ(text.rfind("[params]\r\ngpbReprintWhenError=1\r\ng5=0\r\n", 0), 0u) << text;
  EXPECT_LT(text.find("txtBTPWD="), text.find("cmbReleasePaper="));

  OakRead loaded;
  const std::size_t journal = loaded.journalSize();
  ASSERT_EQ(LoadSettingsFile(path, loaded.family(), texts), std::nullopt);
  EXPECT_EQ(loaded.family().values(), saved.family().values());
  // An unchanged journal size shows the load exchanged nothing with the printer.
  EXPECT_EQ(loaded.journalSize(), journal) << "nothing is sent";
}

TEST(SettingsFile, ABadFileStopsTheLoadNamingFileAndKeyAndKeepsWhatWasLoadedBefore) {
  TempDir dir;
  const std::string keyMissing = "[params]\r\ngpbReprintWhenError=0\r\ng5=2\r\n";
  const std::string notANumber = "[params]\r\ngpbReprintWhenError=0\r\ng5=two\r\n";
  // A missing or binary file fails before any value changes, so the reprint flag stays 1. A
  // missing key or a non-number fails after gpbReprintWhenError=0 was already taken, and that 0
  // stays.
  const struct {
    const char* name;
    std::string content;  // empty: no file
    std::string message;
    int reprintAfter;  // gpbReprintWhenError after the load
  } cases[] = {
      {"missing.ini", "", "_Err_ParamsFileRead", 1},
      {"binary.ini", std::string("[params]\0\x01\x02", 11), "_Err_ParamsFileText", 1},
      {"short.ini", keyMissing, "_Err_ParamsFileKey", 0},
      {"word.ini", notANumber, "_Err_ParamsFileNumber", 0},
  };
  for (const auto& c : cases) {
    const std::string path = (dir / c.name).string();
    if (!c.content.empty()) test::WriteFile(path, c.content);
    OakRead f;
    const std::size_t journal = f.journalSize();
    const auto message =
        LoadSettingsFile(path, f.family(), [](std::string_view key) { return std::string(key) + " {0} {1} {2}"; });
    ASSERT_TRUE(message.has_value()) << c.name;
    EXPECT_TRUE(message->isError);
    EXPECT_EQ(message->text.rfind(c.message, 0), 0u) << message->text;
    EXPECT_NE(message->text.find(path), std::string::npos) << message->text;
    if (c.message == "_Err_ParamsFileKey") {
      EXPECT_NE(message->text.find("gpbPrintType"), std::string::npos);
    }
    if (c.message == "_Err_ParamsFileNumber") {
      EXPECT_NE(message->text.find("g5 two"), std::string::npos);
    }
    EXPECT_EQ(f.family().values().index("gpbReprintWhenError"), c.reprintAfter) << c.name;
    EXPECT_EQ(f.journalSize(), journal) << c.name;
  }
}

TEST(SettingsFile, TheNameIsCheckedBeforeTheFileIsTouched) {
  TempDir dir;
  OakRead f;
  const struct {
    std::string name;
    const char* message;
  } cases[] = {
      {std::string(33, 'a') + ".ini", "_Err_FileNameLength"},
      {"line 3.ini", "msgASCIIFileName"},
      {"\xE7\xBA\xBF.ini", "msgASCIIFileName"},
  };
  for (const auto& c : cases) {
    const std::string path = (dir / c.name).string();
    EXPECT_EQ(SaveSettingsFile(path, f.family(), texts), (ParaMessage{true, c.message})) << c.name;
    // A refused name creates no file.
    EXPECT_FALSE(std::filesystem::exists(path)) << c.name;
    EXPECT_EQ(LoadSettingsFile(path, f.family(), texts), (ParaMessage{true, c.message})) << c.name;
  }
  EXPECT_EQ(CheckSettingsFileName("/x/" + std::string(28, 'a') + ".ini", texts), std::nullopt) << "32 characters";
  EXPECT_EQ(CheckSettingsFileName("/x/caf\xC3\xA9.ini", texts), std::nullopt) << "U+00E9 is allowed";
}

TEST(SettingsFile, AFailedSaveLeavesTheOldFile) {
  TempDir dir;
  const std::string path = (dir / "keep.ini").string();
  test::WriteFile(path, "[params]\r\nold=1\r\n");
  OakRead f;
  std::optional<ParaMessage> message;
  {
    // The new file cannot be written whole: the disk fills part way.
    const test::FileSizeLimit fullDisk(32);
    message = SaveSettingsFile(path, f.family(), texts);
  }
  ASSERT_TRUE(message.has_value());
  EXPECT_EQ(message->text, "_Err_ParamsFileWrite");
  // The old content survives unchanged.
  EXPECT_EQ(test::ReadFile(path), "[params]\r\nold=1\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary file is left";
}

}  // namespace
}  // namespace vorn
