/*
 * Tests edition creation and the behaviour that follows from the chosen edition. CreateEdition
 * receives a tool type, an edition name and an EditionContext holding the configuration, a text
 * lookup and three marker flags, and returns a TOemClass whose className() names the chosen row of
 * EditionTable. The fixtures write Option.ini, when given one, before TVornVar reads it, and the
 * bracketing lookup makes each caption show which keys produced it. Later tests cover captions,
 * offered models and company list encodings, languages, the printer manager's protocol lists and
 * button placement.
 */
#include "models/oem_class.h"

#include <gtest/gtest.h>

#include <set>

#include "config/ini_test_bytes.h"
#include "models/oem_editions.h"
#include "models/protocol_lists.h"
#include "support/temp_dir.h"

namespace vorn {
namespace {

// Common texts and catalogue reads answer with the key in brackets.
std::string bracketed(std::string_view key) { return std::string("<").append(key).append(">"); }

// The option file is written before the configuration object reads it.
struct OptionFolder {
  explicit OptionFolder(const std::string& option) {
    if (!option.empty()) {
      test::WriteFile(dir / "exe" / "files" / "Option.ini", option);
    }
  }
  test::TempDir dir;
};

// Base classes are constructed before members, so OptionFolder has written Option.ini by the time
// vornVar is constructed.
struct EditionFixture : OptionFolder {
  explicit EditionFixture(const std::string& option = "") : OptionFolder(option) {}
  // The three flags go into the context as real marker, debug marker, programmer, the order the
  // OfferedModels cases depend on.
  std::unique_ptr<TOemClass> create(std::string_view toolType, std::string_view oemCo, bool realMarker = false,
                                    bool debugMarker = false, bool programmer = false) {
    const EditionContext context{vornVar, bracketed, realMarker, debugMarker, programmer};
    return CreateEdition(toolType, oemCo, context);
  }
  std::unique_ptr<TOemClass> createFromOptionFile() { return create(vornVar.ToolType, vornVar.OemCo); }

  IniFiles ini;
  TVornVar vornVar{ini, dir.dir() + "exe/", dir.dir() + "local/", false, 1};
  FilesIni files{ini, dir.dir() + "exe/files/"};
};

// Matching is exact and needs both fields: Label_Tau_Custom has its own row while Label_Tau does
// not, lower-case label_eta finds nothing, and Label_Sampi under Mobile gets the default
// TOemClass. The edition keeps the requested tool type and edition name even when the default
// class is chosen.
TEST(CreateEdition, TakesTheFirstRowWhoseToolTypeAndOemCoMatchExactly) {
  struct Case {
    const char* toolType;
    const char* oemCo;
    const char* className;
  } const cases[] = {
      {"Mobile", "Mobile_Alpha", "TOemMobileAlpha"},  {"Label", "Label_Eta", "TOemLabelEta"},
      {"Label", "Label_Tau_Custom", "TOemLabel_Tau"}, {"Label", "Label_Tau", "TOemClass"},
      {"Mobile", "Label_Rho", "TOemClass"},  // the tool type decides as much as the edition
      {"Label", "Mobile_Alpha", "TOemClass"},         {"Label", "label_eta", "TOemClass"},
      {"Label", "Label_Nowhere", "TOemClass"},        {"", "", "TOemClass"},
      {"Label", "Label_Sampi", "TOemLabel_Sampi"},    {"Mobile", "Label_Sampi", "TOemClass"},
  };
  for (const auto& c : cases) {
    EditionFixture f;
    const auto edition = f.create(c.toolType, c.oemCo);
    EXPECT_EQ(edition->className(), c.className) << c.toolType << "/" << c.oemCo;
    EXPECT_EQ(edition->ToolType, c.toolType);
    EXPECT_EQ(edition->OemCo, c.oemCo);
  }
}

// Each identifier is 32 characters, or 36 with a hyphen at index 8; each folder code is 10 to 19
// characters, starts with PM for Mobile rows and PL for the rest, and is unique, since set::insert
// reports false for a repeat. Exactly the seven listed editions have no own version.
TEST(CreateEdition, EveryRowIsWellFormed) {
  ASSERT_EQ(EditionTable().size(), 26u) << "26 editions beside the default";
  std::set<std::string_view> folderCodes;
  for (const auto& row : EditionTable()) {
    EXPECT_TRUE(row.identifier.size() == 32 || (row.identifier.size() == 36 && row.identifier[8] == '-')) << row.oemCo;
    EXPECT_TRUE(row.folderCode.size() >= 10 && row.folderCode.size() <= 19) << row.oemCo;
    EXPECT_EQ(row.folderCode.substr(0, 2), row.toolType == "Mobile" ? "PM" : "PL") << row.oemCo;
    EXPECT_TRUE(folderCodes.insert(row.folderCode).second) << row.oemCo;
    const bool versionless = row.oemCo == "Mobile_Alpha" || row.oemCo == "Mobile_Beta" || row.oemCo == "Mobile_Gamma" ||
                             row.oemCo == "Mobile_Delta" || row.oemCo == "Label_Mu" || row.oemCo == "Label_Xi" ||
                             row.oemCo == "Label_Omicron";
    EXPECT_EQ(row.ownVersion.empty(), versionless) << row.oemCo;
  }
  EXPECT_EQ(EditionTable().back().oemCo, "Label_Sampi");
}

// Section and key names in Option.ini match in any case, while the OemCo value LABEL_ETA does not
// match Label_Eta and gives the default class.
TEST(CreateEdition, OptionFileEditionIsComparedExactlyButItsKeysAreNot) {
  struct Case {
    const char* option;
    const char* className;
  } const cases[] = {
      {"[Option]\nToolType=Label\nOemCo=Label_Eta\n", "TOemLabelEta"},
      {"[option]\ntooltype=Label\noemco=Label_Eta\n", "TOemLabelEta"},
      {"[Option]\nToolType=Label\nOemCo=LABEL_ETA\n", "TOemClass"},
      {"[Option]\nToolType=Mobile\nOemCo=Label_Rho\n", "TOemClass"},
  };
  for (const auto& c : cases) {
    EditionFixture f(c.option);
    EXPECT_EQ(f.createFromOptionFile()->className(), c.className) << c.option;
  }
}

TEST(CreateEdition, AnEditionWithAFolderCodeKeepsItsOwnUserFolder) {
  EditionFixture f;
  const auto eta = f.create("Label", "Label_Eta");
  // Eta's folder code PL30107Eta gives it a user data folder under local/, and creating the
  // edition also points the configuration's SysPmIniPath there and creates that file.
  EXPECT_EQ(eta->UserDataDir, f.dir.dir() + "local/PL30107Eta/OcUserData/");
  EXPECT_EQ(f.vornVar.SysPmIniPath, eta->UserDataDir + "PrtConfig_SysPm.ini");
  EXPECT_TRUE(std::filesystem::exists(f.vornVar.SysPmIniPath));

  EditionFixture plain;
  const auto edition = plain.create("Label", "");
  // Without an edition, the edition's own folder stays empty and the configuration keeps
  // local/VornUtility/.
  EXPECT_EQ(edition->UserDataDir, "");
  EXPECT_EQ(plain.vornVar.UserDataDir, plain.dir.dir() + "local/VornUtility/");
}

// The version argument 9.9 is shown as given by the default edition and by Label_Mu, one of the
// editions without an own version; the others show V and their own version, after two spaces in
// every case here.
TEST(MainWindowCaption, FollowsTheCaptionModeBrandAndVersion) {
  struct Case {
    const char* oemCo;
    const char* caption;
  } const cases[] = {
      {"", "<FormMain_Label_Caption>  9.9"},
      {"Label_Eta", "Eta Print <FormMain_Label_Caption>  V1.0.0.5"},
      {"Label_Sigma", "<FormMain_Label_Caption>  V2.0.0.27"},  // branded, no brand text
      {"Label_Kappa", "<FormMain_Label_Caption>--<Lang_All_00210217_12>  V1.0.0.2"},
      {"Label_Digamma", "Digamma <Lang_All_00210171_11>  V1.0.0.2"},
      {"Label_Nu", "<FormMain_Label_Caption>  V1.0.0.7"},  // plain, own version
      {"Label_Mu", "<FormMain_Label_Caption>  9.9"},
  };
  for (const auto& c : cases) {
    EditionFixture f;
    const auto edition = f.create("Label", c.oemCo);
    EXPECT_EQ(edition->MainWindowCaption(bracketed, bracketed, "9.9"), c.caption) << c.oemCo;
  }
}

TEST(OfferedModels, ComeFromTheCompanyListTheEditionOrBoth) {
  EditionFixture f;
  const std::string companyList = f.dir.dir() + "CompanyPrinterList_Label.txt";
  // The list mixes CRLF endings with an empty line and a spaces-only line, neither of which
  // becomes a model, while the space inside "Laurel (2)" is kept.
  test::WriteFile(companyList, "Hawthorn\r\n\r\n  \r\nLaurel (2)\r\nPine");
  struct Case {
    const char* oemCo;
    bool realMarker;
    bool programmer;
    std::vector<std::string> models;
  } const cases[] = {
      {"", false, false, {"Hawthorn", "Laurel (2)", "Pine"}},
      {"Label_Eta", false, false, {"Teak", "Quince", "Larch"}},
      {"Label_Zeta", false, false, {"Hawthorn", "Laurel (2)", "Pine", "Walnut", "Walnut BT"}},
      {"Label_Zeta", true, false, {"Hawthorn", "Laurel (2)", "Pine", "Walnut", "Walnut BT", "Hornbeam"}},
      {"Label_Nu", false, true, {"Hawthorn", "Laurel (2)", "Pine", "Elm", "Fir", "Fir-BT"}},
      {"Label_Nu", true, false, {"Hawthorn", "Laurel (2)", "Pine", "Elm"}},
  };
  // Label_Eta replaces the company list with its own three models, Label_Zeta appends Walnut and
  // Walnut BT and adds Hornbeam with the real marker, and Label_Nu adds Elm in both cases but Fir
  // and Fir-BT only for a programmer.
  for (const auto& c : cases) {
    EditionFixture g;
    const auto edition = g.create("Label", c.oemCo, c.realMarker, false, c.programmer);
    EXPECT_EQ(edition->OfferedModels(companyList), c.models) << c.oemCo;
  }
  EditionFixture g;
  // Mobile_Gamma's EditionModels hold Fig alone with only the real marker set, and gain Ebony and
  // Ebony-BT with the debug marker.
  EXPECT_EQ(g.create("Mobile", "Mobile_Gamma", true, false)->EditionModels, (std::vector<std::string>{"Fig"}))
      << "Gamma's extra models follow the debug marker only";
  EXPECT_EQ(g.create("Mobile", "Mobile_Gamma", false, true)->EditionModels,
            (std::vector<std::string>{"Fig", "Ebony", "Ebony-BT"}));
}

struct CompanyListCase {
  const char* encoding;
  std::string bytes;
  std::vector<std::string> models;
};

// The company model list is read as the INI files are: a byte-order mark
// decides, then well-formed UTF-8, then the system's ANSI code page (936).
TEST(OfferedModels, TheCompanyListIsReadInEachEncodingOfTheIniFiles) {
  // Every readable encoding must give the same three models with the empty line dropped; UTF-16
  // without a byte-order mark gives no models at all.
  const std::vector<std::string> models = {"Hawthorn", "标签机 Pro", "Laurel"};
  const std::u16string text = u"Hawthorn\r\n\r\n标签机 Pro\r\nLaurel\r\n";
  const CompanyListCase cases[] = {
      {"UTF-8", "Hawthorn\r\n\r\n标签机 Pro\r\nLaurel\r\n", models},
      {"UTF-8 with mark", "\xEF\xBB\xBFHawthorn\r\n\r\n标签机 Pro\r\nLaurel\r\n", models},
      {"UTF-8 with mark, LF only", "\xEF\xBB\xBFHawthorn\n标签机 Pro\nLaurel", models},
      {"UTF-16 LE with mark", test::StringOf(test::Utf16Bytes(text, false, true)), models},
      {"UTF-16 BE with mark", test::StringOf(test::Utf16Bytes(text, true, true)), models},
      {"code page 936", "Hawthorn\r\n\r\n\xB1\xEA\xC7\xA9\xBB\xFA Pro\r\nLaurel\r\n", models},
      {"UTF-16 without mark", test::StringOf(test::Utf16Bytes(text, false, false)), {}},
  };
  for (const CompanyListCase& c : cases) {
    SCOPED_TRACE(c.encoding);
    EditionFixture f;
    const std::string companyList = f.dir.dir() + "CompanyPrinterList_Label.txt";
    test::WriteFile(companyList, c.bytes);
    EXPECT_EQ(f.create("Label", "")->OfferedModels(companyList), c.models);
  }
}

// LanguageRowVisible follows whether the edition offers any language, LanguageIdRowVisible is true
// for every edition here, and languageEnabled is probed with ids outside every set, 0 included, to
// show only the listed ids are enabled.
TEST(Languages, OnlyEditionsWithALanguageRowOfferAny) {
  struct Case {
    const char* oemCo;
    std::set<int> offered;
  } const cases[] = {
      {"", {}},
      {"Label_Eta", {}},
      {"Label_Rho", {2052, 1033, 1042}},
      {"Label_Sigma", {2052, 1033}},
      {"Label_Psi", {2052, 1033}},
  };
  for (const auto& c : cases) {
    EditionFixture f;
    const auto edition = f.create("Label", c.oemCo);
    EXPECT_EQ(edition->LanguageRowVisible, !c.offered.empty()) << c.oemCo;
    EXPECT_TRUE(edition->LanguageIdRowVisible) << c.oemCo;
    for (int id : {2052, 1033, 1042, 7, 1040, 1036, 0}) {
      EXPECT_EQ(edition->languageEnabled(id), c.offered.contains(id)) << c.oemCo << " " << id;
    }
  }
}

// Eta's protocol overrides replace the file's TSPL list with Teak and Quince and empty the CPCL
// list, so Laurel, Pine and Juniper lose the file's protocols and all four probed models give
// protocol 1.
TEST(PrinterManagerStyle, EtaHidesTheConnectionTestAndReplacesTheProtocolLists) {
  EditionFixture f;
  test::WriteFile(f.dir / "exe" / "files" / kProtocolTypeFileName,
                  "[Protocol]\nTSPL=,Hawthorn,\nCPCL=,Laurel,\nESC=,Pine,\nZPL=,Juniper,\n");
  const auto eta = f.create("Label", "Label_Eta");
  EXPECT_TRUE(eta->hidesConnectionTest());
  const ProtocolLists lists = ProtocolLists::Load(f.files, eta->Protocols);
  EXPECT_EQ(lists.tspl, ",Teak,Quince,");
  EXPECT_EQ(lists.cpcl, ",");
  for (const char* model : {"Laurel", "Pine", "Juniper", "Teak"}) {
    EXPECT_EQ(ProtocolOfModel(model, lists), 1) << model << " falls back to TSPL";
  }
  EXPECT_FALSE(f.create("Label", "")->hidesConnectionTest());
}

// Worked example: panel 300 with two 75-wide buttons leaves 150, split into three gaps of 50, so
// OK sits at 50 and Close at 50 + 75 + 50 = 175; panel 100 with 40-wide buttons leaves 20, a gap
// of 6, Close at 6 + 40 + 6 = 52.
TEST(PrinterManagerStyle, OkAndCloseAreSpreadEvenly) {
  struct Case {
    int panel, ok, close, okLeft, closeLeft;
  } const cases[] = {
      {300, 75, 75, 50, 175},
      {301, 75, 75, 50, 175},  // the gap is rounded down
      {100, 40, 40, 6, 52},
  };
  for (const auto& c : cases) {
    const OkClosePlacement placed = SpreadOkAndClose(c.panel, c.ok, c.close);
    EXPECT_EQ(placed.okLeft, c.okLeft) << c.panel;
    EXPECT_EQ(placed.closeLeft, c.closeLeft) << c.panel;
  }
}

}  // namespace
}  // namespace vorn
