/*
 * Tests the per-family model objects that CreateFtnObject builds from a model name, and the flags
 * that TASetFtnA's SetFtnFlags writes into them. Most tests follow one order: create the object,
 * set flags, set SelectedBaseName, call OnModelSelected, then ask version mapping, USB rule, pair
 * rule or expected-id questions. Tool-version tests fill a ToolVersionNames list and a
 * TObj_Ult_PrtVerOfToolMg table through a key-to-text lookup. FindToolVersionText then finds a
 * description by the shown name. The static alias table of TASetFtnA is checked on its own.
 */
#include "models/ftn_objects.h"

#include <gtest/gtest.h>

#include "models/product_data.h"
#include "models/usb_identity.h"

namespace vorn {
namespace {

// Lookup that echoes the key in angle brackets, so expected names show which text key was used,
// e.g. key Lang_All_00210373_11 yields "<Lang_All_00210373_11>".
std::string bracketed(std::string_view key) { return std::string("<").append(key).append(">"); }

TEST(CreateFtnObject, ANameOfNoFamilyGivesAnObjectThatDecidesNothing) {
  // Lookup is exact: lower case "fir", a trailing space, an empty name and a generation name like
  // "Mahogany-G1" all give an object of no family.
  for (const char* name : {"Hawthorn", "", "fir", "Fir ", "Mahogany-G1"}) {
    const auto object = CreateFtnObject(name);
    // The real marker is on, so even the most permissive flag setting enables nothing on these
    // objects.
    TASetFtnA(true).SetFtnFlags(*object, name);
    object->SelectedBaseName = name;
    object->OnModelSelected(name);
    EXPECT_FALSE(object->MapByVersion(name, "1").first) << name;
    EXPECT_FALSE(object->MapByVersion(name, "2").first) << name;
    EXPECT_FALSE(object->MatchUsbRules(name, kUsbIdMahoganyG1, true).matched) << name;
    EXPECT_FALSE(object->MatchPairRules(name, kUsbIdMahoganyG1).first) << name;
    EXPECT_FALSE(object->ExpectedUsbIds(name).first) << name;
    EXPECT_EQ(object->CommandTestOverride, 0) << name;
    EXPECT_EQ(object->FrontLearnOverride, 0) << name;
    EXPECT_TRUE(object->ResetDone);
  }
}

// Version "1" maps for every family shown here, version "2" only where SetFtnFlags set its flag
// (not for Fir-P or Sequoia), and unknown versions like "0" or "99" never map.
TEST(MapByVersion, MapsVersion1AlwaysAndVersion2OnlyWithItsFlag) {
  struct Case {
    const char* name;
    const char* version;
    bool mapped;
    const char* model;
  } const cases[] = {
      {"Fir", "1", true, "Fir-G1"},   {"Fir", "2", true, "Fir-G2"}, {"Fir", "99", false, ""},
      {"Fir", "0", false, ""},        {"Fir-P", "2", false, ""},  // no version 2 for this name
      {"Fir-P", "1", true, "Fir-G1"}, {"Sequoia", "2", false, ""},  {"Mahogany", "2", true, "Mahogany-G2"},
  };
  for (const auto& c : cases) {
    const auto object = CreateFtnObject(c.name);
    // Flags must be set before MapByVersion, because version 2 is mapped only when its flag is on.
    TASetFtnA(false).SetFtnFlags(*object, c.name);
    const auto [mapped, model] = object->MapByVersion(c.name, c.version);
    EXPECT_EQ(mapped, c.mapped) << c.name << " " << c.version;
    EXPECT_EQ(model, c.model) << c.name << " " << c.version;
  }
}

// Overrides come from SelectedBaseName, which must be set before OnModelSelected: Fir-G1 gives
// front-learn 1, Fir-G2 command-test 2, plain Fir neither.
TEST(FirOverrides, FollowTheGenerationOfTheBaseName) {
  struct Case {
    const char* baseName;
    int commandTest;
    int frontLearn;
  } const cases[] = {
      {"Fir-G1", 0, 1},
      {"Fir-G2", 2, 0},
      {"Fir", 0, 0},
  };
  for (const auto& c : cases) {
    const auto object = CreateFtnObject(kModelFir);
    object->SelectedBaseName = c.baseName;
    object->OnModelSelected(kModelFir);
    EXPECT_EQ(object->CommandTestOverride, c.commandTest) << c.baseName;
    EXPECT_EQ(object->FrontLearnOverride, c.frontLearn) << c.baseName;
  }
}

// One USB check; identity is the identity text the rule gives, empty when the rule has none or
// when the fallback matched.
TEST(MatchUsbRules, FirstMatchingRuleWinsAndTheFallbackNeedsTheOwnName) {
  struct Case {
    const char* family;
    const char* name;
    std::string_view ids;
    bool allowFallback;
    bool matched;
    const char* model;
    std::string_view identity;
  } const cases[] = {
      {"Sycamore", "Sycamore", kUsbIdSycamoreG1, false, true, "Sycamore-G1", kUsbIdSycamoreG1},
      {"Sycamore", "Sycamore", kUsbIdSycamoreG2, false, true, "Sycamore-G2", kUsbIdSycamoreG2},
      {"Sycamore", "Sycamore", kUsbIdSycamore, false, true, "Sycamore", kUsbIdSycamore},
      {"Sycamore", "Sycamore", "VID_1234&PID_0001", false, false, "", ""},
      {"Sycamore", "Sycamore", "VID_1234&PID_0001", true, true, "Sycamore-G1", ""},
      {"Sycamore", "Other", "VID_1234&PID_0001", true, false, "", ""},
      // Rule 3 is tried only under rule 2's list.
      {"Sycamore", "Other", kUsbIdSycamore, false, false, "", ""},
      // TamarackX: rule 2 (and so rule 3) for every name, rule 1 for none.
      {"TamarackX", "Other", kUsbIdTamarackXG2, false, true, "TamarackX-G2", kUsbIdTamarackXG2},
      {"TamarackX", "Other", kUsbIdTamarackX, false, true, "TamarackX", kUsbIdTamarackX},
      {"TamarackX", "TamarackX", kUsbIdTamarackXG1, false, false, "", ""},
      // Phi's Fir: rules without identity texts.
      {"Fir-P", "Fir-P", kUsbIdFirG2, false, true, "Fir-G2", ""},
      {"Fir-P", "Fir-P", "", true, true, "Fir-G2", ""},
      {"Fir", "Fir", kUsbIdFirG1, false, false, "", ""},
      {"Fir", "Fir", kUsbIdFirG1, true, true, "Fir-G1", ""},
  };
  for (const auto& c : cases) {
    const auto object = CreateFtnObject(c.family);
    // The ids follow a "USB\" prefix here, so a match shows the rules find the ids inside a longer
    // device text.
    const UsbRuleMatch match = object->MatchUsbRules(c.name, std::string("USB\\").append(c.ids), c.allowFallback);
    EXPECT_EQ(match.matched, c.matched) << c.family << " " << c.name << " " << c.ids;
    EXPECT_EQ(match.model, c.model) << c.family << " " << c.name << " " << c.ids;
    EXPECT_EQ(match.identity, c.identity) << c.family << " " << c.name << " " << c.ids;
  }
}

// Only Mahogany's pair rules are tried: both generations' ids map to their model, Sycamore's do
// not, and the generation name "Mahogany-G1" as the asked name finds no rule.
TEST(MatchPairRules, OnlyForPairRuleModels) {
  const auto mahogany = CreateFtnObject(kModelMahogany);
  EXPECT_EQ(mahogany->MatchPairRules(kModelMahogany, kUsbIdMahoganyG2),
            std::make_pair(true, std::string("Mahogany-G2")));
  EXPECT_EQ(mahogany->MatchPairRules(kModelMahogany, kUsbIdMahoganyG1),
            std::make_pair(true, std::string("Mahogany-G1")));
  EXPECT_FALSE(mahogany->MatchPairRules(kModelMahogany, kUsbIdSycamore).first);
  EXPECT_FALSE(mahogany->MatchPairRules("Mahogany-G1", kUsbIdMahoganyG1).first);
  // Expected ids are both generations' id texts joined by a comma, G1 first.
  EXPECT_EQ(mahogany->ExpectedUsbIds(kModelMahogany),
            std::make_pair(true, std::string(kUsbIdMahoganyG1).append(",").append(kUsbIdMahoganyG2)));
}

// Row "0" always comes first with an empty name; further rows follow the flags, with "(<key>)"
// added where a pattern applies, and Fir's version 99 appears only when TASetFtnA gets the real
// marker.
TEST(ToolVersions, RowsFollowTheModelsFlags) {
  struct Case {
    const char* name;
    bool realMarker;
    std::vector<std::pair<std::string, std::string>> names;
  } const cases[] = {
      {"Hawthorn", true, {{"0", ""}, {"1", "1"}}},
      {"Sycamore", true, {{"0", ""}, {"1", "1"}, {"2", "2"}}},
      {"Mahogany", false, {{"0", ""}, {"1", "1"}, {"2", "2(<Lang_All_00210373_11>)"}}},
      {"Magnolia", false, {{"0", ""}, {"1", "1"}, {"2", "2(<Lang_All_00210373_11>)"}}},
      // Fir has both patterns (A wins) and version 99, offered only with the real marker.
      {"Fir", false, {{"0", ""}, {"1", "1(<Lang_All_00210373_11>)"}, {"2", "2(<Lang_All_00210373_11>)"}}},
      {"Fir",
       true,
       {{"0", ""},
        {"1", "1(<Lang_All_00210373_11>)"},
        {"2", "2(<Lang_All_00210373_11>)"},
        {"99", "99(<Lang_All_00210378_11>)"}}},
  };
  for (const auto& c : cases) {
    // The flags are set on this object directly; no family object is created for these rows.
    TFtnA_TheTempA scratch;
    TASetFtnA(c.realMarker).SetFtnFlags(scratch, c.name);
    ToolVersionNames names;
    TObj_Ult_PrtVerOfToolMg table;
    scratch.FillToolVersions(names, table, bracketed);
    EXPECT_EQ(names, c.names) << c.name;
    // The table gets one row per listed name, including the unnamed "0".
    EXPECT_EQ(table.versions().size(), c.names.size()) << c.name;
  }
}

// Pattern text has two placeholders and only the first is replaced; with both pattern flags, A
// wins and gives "V2.XX.XX", while B alone gives "V4.XX.XX".
TEST(ToolVersions, PatternsReplaceThePlaceholderInNameAndDescription) {
  const auto lookup = [](std::string_view key) -> std::string {
    if (key == "Lang_All_00210373_11") return "firmware [{0}] and [{0}]";
    if (key == "Lang_All_00210351_11") return "For";
    if (key == "Lang_All_00010002_11") return ": ";
    return "";
  };
  struct Case {
    ToolVersionFlags flags;
    const char* name2;
    const char* description2;
  } const cases[] = {
      {{.hasVersion2 = true, .version2PatternA = true, .version2PatternB = true},
       "2(firmware V2.XX.XX and [{0}])",
       "For: firmware V2.XX.XX and [{0}]"},
      {{.hasVersion2 = true, .version2PatternB = true},
       "2(firmware V4.XX.XX and [{0}])",
       "For: firmware V4.XX.XX and [{0}]"},
  };
  for (const auto& c : cases) {
    ToolVersionNames names;
    TObj_Ult_PrtVerOfToolMg table;
    FillToolVersions(c.flags, names, table, lookup);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[2].second, c.name2);
    // Worked example: the description joins "For", ": " and the replaced pattern, giving "For:
    // firmware V2.XX.XX and [{0}]".
    EXPECT_EQ(FindToolVersionText(c.name2, table), std::make_pair(true, std::string(c.description2)));
  }
  ToolVersionNames names;
  TObj_Ult_PrtVerOfToolMg table;
  FillToolVersions({.version1Pattern = true}, names, table, lookup);
  EXPECT_EQ(FindToolVersionText("1(firmware V1.04.XX and [{0}])", table),
            std::make_pair(true, std::string("For: firmware V1.04.XX and [{0}]")));
  // The version 0 row has an empty name, so an empty name is found with empty text; this table has
  // no version 2 row, so "2" is not.
  EXPECT_EQ(FindToolVersionText("", table), std::make_pair(true, std::string()));
  EXPECT_EQ(FindToolVersionText("2", table), std::make_pair(false, std::string()));
  EXPECT_EQ(TFtnA_TheTempA().DefaultToolVersion(), "0");
}

// Lookup is exact and case-sensitive: "lr-300" matches nothing, as does an empty name.
TEST(TASetFtnA, AliasTableKnowsFourNamesOfTwoModels) {
  EXPECT_EQ(TASetFtnA::MapModelAlias("LR-300E"), std::make_pair(true, std::string("Laurel")));
  EXPECT_EQ(TASetFtnA::MapModelAlias("HW-420"), std::make_pair(true, std::string("Chestnut")));
  EXPECT_FALSE(TASetFtnA::MapModelAlias("lr-300").first);
  EXPECT_FALSE(TASetFtnA::MapModelAlias("").first);
}

}  // namespace
}  // namespace vorn
