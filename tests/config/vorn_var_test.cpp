/*
 * Tests TVornVar, which reads the SysPm settings file in a user-data folder and Option.ini in the
 * exe folder. PrepareUserData picks the user-data folder from an edition folder code and loads
 * ToolLang. A stored value is kept with the file untouched. When no value is stored, ToolLang
 * stays empty and the key is written into the file.
 */
#include "config/vorn_var.h"

#include <gtest/gtest.h>

#include "config/folders.h"
#include "support/temp_dir.h"

namespace vorn {
namespace {

struct VornVarFixture {
  test::TempDir dir;
  IniFiles ini;
  TVornVar var{ini, dir.dir() + "exe/", dir.dir() + "local/", false, 1};
};

struct StoredCase {
  const char* content;
  const char* toolLang;
  bool keepsContent;
};

// The key is found whatever the case of section and key, and such a file stays byte for byte. An
// empty file or one with the key under another section leaves ToolLang empty, and the key is added
// under SysPm.
TEST(InitToolLangSetting, KeepsAStoredLanguageWhateverTheCaseOfItsKey) {
  const StoredCase cases[] = {
      {"[SysPm]\nToolLang=2052\n", "2052", true},   {"[SysPm]\ntoollang=2052\n", "2052", true},
      {"[sysPM]\nTOOLLANG = 1033\n", "1033", true}, {"", "", false},
      {"[Other]\nToolLang=1033\n", "", false},
  };
  for (const auto& c : cases) {
    VornVarFixture f;
    test::WriteFile(f.dir / "local" / "VornUtility" / "PrtConfig_SysPm.ini", c.content);
    f.var.PrepareUserData("");
    EXPECT_EQ(f.var.ToolLang, c.toolLang) << c.content;
    if (c.keepsContent) {
      EXPECT_EQ(test::ReadFile(f.var.SysPmIniPath), c.content);
    } else {
      EXPECT_TRUE(f.ini.IniKeyExists(f.var.SysPmIniPath, "SysPm", "ToolLang")) << c.content;
    }
  }
}

// The folder code "OcTau" moves the settings to local/OcTau/OcUserData. Its ToolLang is therefore
// empty, while the default edition's stored "2052" is left as it was.
TEST(UserDataDir, EditionWithAFolderCodeKeepsItsOwnSettings) {
  VornVarFixture defaultEdition;
  defaultEdition.var.PrepareUserData("");
  ASSERT_TRUE(defaultEdition.var.WriteSysPmValue("SysPm", "ToolLang", "2052"));

  TVornVar edition(defaultEdition.ini, defaultEdition.dir.dir() + "exe/", defaultEdition.dir.dir() + "local/", false,
                   1);
  edition.PrepareUserData("OcTau");
  EXPECT_EQ(edition.SysPmIniPath, defaultEdition.dir.dir() + "local/OcTau/OcUserData/PrtConfig_SysPm.ini");
  EXPECT_EQ(edition.ToolLang, "");
  EXPECT_EQ(defaultEdition.var.ReadSysPmValue("SysPm", "ToolLang"), "2052");
}

// With these constructor arguments the object reads Option.ini itself. Key and section names match
// in any case, and an empty ToolType stays empty here instead of taking a default.
TEST(OptionFile, TheConfigurationObjectReadsToolTypeAndEdition) {
  test::TempDir dir;
  test::WriteFile(dir / "exe" / "files" / "Option.ini", "[option]\noemco=Label_Tau\nToolType=\n");
  IniFiles ini;
  TVornVar var(ini, dir.dir() + "exe/", dir.dir() + "local/", true, 0);
  EXPECT_EQ(var.OemCo, "Label_Tau");
  EXPECT_EQ(var.ToolType, "");
  EXPECT_EQ(var.OptionFilePath, dir.dir() + "exe/files/Option.ini");
}

}  // namespace
}  // namespace vorn
