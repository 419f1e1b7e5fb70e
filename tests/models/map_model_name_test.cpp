/*
 * Checks how an edition's MapModelName turns a printer name into a model name, falling back to the
 * given default "Chestnut". MapFixture writes a printer map into a temporary program folder and,
 * when given a plug-in file name, copies that test library into place and loads it through
 * CommandsPlugin; edition() builds the edition with CreateEdition. Each case pairs a tool type and
 * edition with an input name, the expected result and a reason gtest prints on failure, and each
 * case gets a fresh fixture so no loaded plug-in carries over.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "models/commands_plugin.h"
#include "models/oem_class.h"
#include "support/temp_dir.h"

namespace vorn {
namespace {

// A program folder with a printer map and, when asked, a test commands plug-in.
struct MapFixture {
  // The map is written before any edition reads it; its three entries, Mapped to MapModel, Gone to
  // Drop and Teak to MapTeak, are what the case tables below rely on.
  explicit MapFixture(const char* plugin = nullptr) {
    test::WriteFile(dir / "exe" / "files" / kPrinterMapFileName, "[Map]\nMapped=MapModel\nGone=Drop\nTeak=MapTeak\n");
    if (plugin != nullptr) {
      std::filesystem::create_directories(dir / "exe" / "PrtDll");
      std::filesystem::copy_file(std::string(VORN_TEST_PLUGIN_DIR) + plugin,
                                 dir / "exe" / CommandsPlugin::kRelativePath);
      EXPECT_TRUE(commands.LoadCommandsPlugin()) << commands.loadError();
    }
  }
  std::unique_ptr<TOemClass> edition(std::string_view toolType, std::string_view oemCo) {
    // Every text key looks up as the empty string, so no language text can change a mapped name.
    const EditionContext context{vornVar, [](std::string_view) { return std::string(); }};
    return CreateEdition(toolType, oemCo, context);
  }

  // Members are built in declaration order, so dir and ini must come before the objects whose
  // constructors take dir.dir() and ini.
  test::TempDir dir;
  IniFiles ini;
  FilesIni files{ini, dir.dir() + "exe/files/"};
  TVornVar vornVar{ini, dir.dir() + "exe/", dir.dir() + "local/", false, 1};
  CommandsPlugin commands{dir.dir() + "exe/"};
};

struct MapCase {
  const char* toolType;
  const char* oemCo;
  const char* name;
  const char* expected;
  const char* why;
};

TEST(MapModelName, WithoutThePluginTheResultOfTheFirstStepsStands) {
  const MapCase cases[] = {
      {"Label", "", "Mapped", "MapModel", "alias mode 0: the map's entry"},
      {"Label", "", "Unlisted", "Chestnut", "alias mode 0, no entry: nothing else is asked, then the fallback"},
      {"Label", "", "LR-300", "Chestnut", "alias mode 0 never reaches the tool's aliases with the name"},
      {"Label", "", "VL-80", "Chestnut", "nor the edition's three-name table"},
      {"Other", "", "Unlisted", "", "other tool types keep an empty result"},
      {"Mobile", "", "Unlisted", "Chestnut", ""},
      {"Label", "Label_Eta", "Teak", "Chestnut", "alias mode 1: the edition's alias, the map is not read"},
      {"Label", "Label_Eta", "Mapped", "Mapped", "alias mode 1: an unaliased name stays itself"},
      {"Label", "Label_Eta", "VL-80S", "Pine", "alias mode 1: the three-name table"},
      {"Label", "Label_Eta", "LR-300E", "Laurel", "alias mode 1: the tool's alias table"},
      {"Label", "Label_Zeta", "Walnut", "Dogwood", "alias mode 2: the edition's alias after the map"},
      {"Label", "Label_Zeta", "Mapped", "MapModel", "alias mode 2: the map"},
      {"Label", "Label_Zeta", "HW-420", "Chestnut", "alias mode 2: the tool's alias table"},
  };
  // Each case runs once with the unloaded commands object and once with nullptr; equal results
  // show that a commands object with nothing loaded changes nothing.
  for (const auto& c : cases) {
    MapFixture f;
    const auto edition = f.edition(c.toolType, c.oemCo);
    EXPECT_EQ(edition->MapModelName(c.name, "Chestnut", f.files, &f.commands), c.expected) << c.why;
    EXPECT_EQ(edition->MapModelName(c.name, "Chestnut", f.files, nullptr), c.expected) << c.why;
  }
}

TEST(MapModelName, TheMapWinsOverTheEditionsAliasesInAliasMode2) {
  MapFixture f;
  // Rewriting the map replaces the fixture's entries; Walnut, which Label_Zeta otherwise aliases
  // to Dogwood, now has a map entry, and FromMap winning shows the map is consulted first.
  test::WriteFile(f.dir / "exe" / "files" / kPrinterMapFileName, "[Map]\nWalnut=FromMap\n");
  EXPECT_EQ(f.edition("Label", "Label_Zeta")->MapModelName("Walnut", "Chestnut", f.files, nullptr), "FromMap");
}

TEST(MapModelName, ThePluginsOutputReplacesTheResultFoundOrNot) {
  const MapCase cases[] = {
      {"Label", "", "Mapped", "sdk:MapModel", "the map's entry passes through the plug-in"},
      {"Label", "", "Unlisted", "sdk:", "alias mode 0 hands the plug-in the empty text"},
      {"Label", "Label_Eta", "Drop", "Chestnut", "an empty output falls back"},
      {"Other", "", "Gone", "", "other tool types keep it empty"},
  };
  // With the test plug-in loaded its output replaces the earlier result: MapModel comes back as
  // sdk:MapModel, an empty output gives the fallback for Label, and Other stays empty.
  for (const auto& c : cases) {
    MapFixture f("libmodel_map_plugin.so");
    EXPECT_EQ(f.edition(c.toolType, c.oemCo)->MapModelName(c.name, "Chestnut", f.files, &f.commands), c.expected)
        << c.why;
  }
}

TEST(MapModelName, APluginWithoutTheMappingExportLeavesTheResultAlone) {
  MapFixture f("libmodel_nomap_plugin.so");
  ASSERT_TRUE(f.commands.isLoaded());
  ASSERT_FALSE(f.commands.hasMapModel());
  // The library loads but lacks the mapping export, so the map's MapModel is returned unchanged.
  EXPECT_EQ(f.edition("Label", "")->MapModelName("Mapped", "Chestnut", f.files, &f.commands), "MapModel");
}

}  // namespace
}  // namespace vorn
