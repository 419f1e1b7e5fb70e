/*
 * Tests how startup settings come from Option.ini in the exe folder's files folder.
 * LoadStartupConfig fills ToolType and OemCo, falling back to defaults for a missing, empty or
 * unreadable file. It also calls the given callback, sets the converted image path and logs both
 * values. ReadToolType and ReadOemCo are checked on their own, and ReadFilesIni is shown to route
 * a read through a hook only for the file that hook handles.
 */
#include "config/startup_config.h"

#include <gtest/gtest.h>

#include "config/option_file.h"
#include "support/app_fixture.h"

namespace vorn {
namespace {

using test::AppFixture;

struct OptionCase {
  const char* title;
  const char* optionFile;  // nullptr: no file
  const char* toolType;
  const char* oemCo;
  friend void PrintTo(const OptionCase& c, std::ostream* out) { *out << c.title; }
};

class LoadStartupConfigCase : public ::testing::TestWithParam<OptionCase> {};

// The callback only sets a flag, so the test proves LoadStartupConfig calls it. The log file is
// chosen by the resulting tool type. The first 23 characters of each log line are skipped, so only
// ":Key:value" is compared.
TEST_P(LoadStartupConfigCase, ReadsTheOptionFileWithItsDefaultsAndLogsIt) {
  const OptionCase& c = GetParam();
  AppFixture fixture;
  fixture.createDebugMarker();
  fixture.createExeMarker();
  if (c.optionFile != nullptr) {
    test::WriteFile(fixture.dir / "exe" / "files" / "Option.ini", c.optionFile);
  }
  App& app = fixture.app();
  bool detected = false;
  LoadStartupConfig(app.config, app.files, app.folders, app.log, [&] { detected = true; });

  EXPECT_EQ(app.config.ToolType, c.toolType);
  EXPECT_EQ(app.config.OemCo, c.oemCo);
  EXPECT_TRUE(detected);
  EXPECT_EQ(app.config.ConvertedImagePath, fixture.dir.dir() + "exe/CBT.bmp");
  const auto lines = fixture.logLines(std::string(c.toolType) == "Mobile" ? kMobileLogBase : kLabelLogBase);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].substr(23), std::string(":ToolType:") + c.toolType);
  EXPECT_EQ(lines[1].substr(23), std::string(":OemCo:") + c.oemCo);
}

// No file, an empty ToolType and an undecodable file all give "Label" and an empty OemCo. Section
// and key names match in any case, spaces around "=" are allowed, and single or double quotes
// around a value are stripped.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadStartupConfigCase,
    ::testing::Values(OptionCase{"NoOptionFile", nullptr, "Label", ""},
                      OptionCase{"EmptyToolType", "[Option]\nToolType=\nOemCo=Label_Tau\n", "Label", "Label_Tau"},
                      OptionCase{"Mobile", "[Option]\nToolType=Mobile\n", "Mobile", ""},
                      OptionCase{"BinaryFile", "\xFF\xFE\x00", "Label", ""},
                      OptionCase{"QuotedValues", "[OPTION]\ntooltype = \"Label\"\noemco='Label_Rho'\n", "Label",
                                 "Label_Rho"}),
    [](const ::testing::TestParamInfo<OptionCase>& test) { return test.param.title; });

// The tool kind supplies the default only while the file lacks the key. Once Option.ini holds
// ToolType, that value wins over the kind.
TEST(ReadToolType, DefaultsByToolKind) {
  test::TempDir dir;
  IniFiles ini;
  EXPECT_EQ(ReadToolType(ini, dir.dir(), kToolKindLabel), "Label");
  EXPECT_EQ(ReadToolType(ini, dir.dir(), kToolKindMobile), "Mobile");
  test::WriteFile(dir / "files" / "Option.ini", "[Option]\nToolType=Mobile\nOemCo=Label_Tau\n");
  EXPECT_EQ(ReadToolType(ini, dir.dir(), kToolKindLabel), "Mobile");
  EXPECT_EQ(ReadOemCo(ini, dir.dir()), "Label_Tau");
}

// A hook that answers one file's reads in capitals, as the catalogue and type
// list hooks change the values of their files.
class UpperCaseHook : public FilesIniHook {
 public:
  // Chosen by file name alone, so ReadFilesIni consults this hook for Hooked.ini and for no other
  // file.
  bool handles(const FilesIniRead& read) const override { return read.fileName == "Hooked.ini"; }
  // Reads the raw value through the plain IniFiles at the resolved path, then uppercases it byte
  // by byte. The unsigned char cast keeps toupper defined for bytes above 127.
  std::string read(const FilesIniRead& read, IniFiles& plain, const std::string& path) override {
    std::string value = plain.ReadIniValue(path, read.section, read.key);
    for (char& c : value) {
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return value;
  }
};

TEST(ReadFilesIni, ValuesPassThroughTheHookOfTheirFileOnly) {
  AppFixture fixture;
  test::WriteFile(fixture.dir / "exe" / "files" / "Hooked.ini", "[S]\nk=value\n");
  test::WriteFile(fixture.dir / "exe" / "files" / "Plain.ini", "[S]\nk=value\n");
  App& app = fixture.app();
  app.files.addHook(std::make_unique<UpperCaseHook>());
  EXPECT_EQ(app.files.ReadFilesIni("Hooked.ini", "S", "k"), "VALUE");
  EXPECT_EQ(app.files.ReadFilesIni("Plain.ini", "S", "k"), "value");
  // A file that does not exist reads as an empty string.
  EXPECT_EQ(app.files.ReadFilesIni("Missing.ini", "S", "k"), "");
}

}  // namespace
}  // namespace vorn
