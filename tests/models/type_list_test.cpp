/*
 * Tests reading the type list and the protocol list: InList's comma-enclosed membership,
 * TypeListHook, which appends compiled-in model lists to certain ParameterSet keys as FilesIni
 * reads them, ProtocolOfModel with and without edition overrides, and the FtnNumberTable and
 * TFTNVar function tables built on those keys. FilesFolder writes each file only when given text,
 * prefixing its section header with CRLF endings, and installs the hook on its FilesIni before any
 * read.
 */
#include "models/type_list.h"

#include <gtest/gtest.h>

#include "core/selected_printer.h"
#include "core/text_helpers.h"
#include "models/ftn_tables.h"
#include "models/product_data.h"
#include "models/protocol_lists.h"
#include "support/temp_dir.h"

namespace vorn {
namespace {

// A files folder with a type list and a protocol list of the test's own.
struct FilesFolder {
  explicit FilesFolder(const std::string& typeList = "", const std::string& protocols = "") {
    if (!typeList.empty()) {
      test::WriteFile(dir / kTypeListFileName, "[ParameterSet]\r\n" + typeList);
    }
    if (!protocols.empty()) {
      test::WriteFile(dir / kProtocolTypeFileName, "[Protocol]\r\n" + protocols);
    }
    files.addHook(std::make_unique<TypeListHook>());
  }
  test::TempDir dir;
  IniFiles ini;
  FilesIni files{ini, dir.dir()};
};

TEST(ModelLists, MembershipNeedsTheEnclosingCommas) {
  struct Case {
    const char* name;
    const char* list;
    bool inList;
  } const cases[] = {
      {"B", "A,B,C", true},   // between two commas
      {"A", "A,B,C", false},  // no comma before the first name
      {"C", "A,B,C", false},  // no comma after the last name
      {"A", ",AB,", false},    {"AB", ",A,AB,", true}, {"Alder", ",Alder-C,", false},
      {"A", ",A,B,,C,", true}, {"A", ",", false},      {"A", "", false},
  };
  // A name is in a list only when it appears with a comma on each side: B is in "A,B,C" because
  // ",B," occurs, but A is not; empty entries such as ",," do not stop a match.
  for (const auto& c : cases) {
    EXPECT_EQ(InList(c.name, c.list), c.inList) << c.name << " in " << c.list;
  }
}

TEST(TypeListHook, AppendsTheCompiledInListToCompletedKeysOnly) {
  FilesFolder folder("IsbtnDLF=,X,\r\nIsbtnModel=,Y,\r\nx1=Z,\r\n");
  // IsbtnDLF is a completed key, so its file value ",X," is followed by kModelsWithFileManagement,
  // keeping both X and the compiled-in models findable.
  const std::string dlf = ReadTypeListKey(folder.files, "IsbtnDLF");
  EXPECT_EQ(dlf, std::string(",X,").append(kModelsWithFileManagement));
  EXPECT_TRUE(InList("X", dlf));
  EXPECT_TRUE(InList(kModelHawthorn, dlf));
  EXPECT_EQ(ReadTypeListKey(folder.files, "IsbtnModel"), ",Y,") << "not a completed key";
  EXPECT_EQ(ReadTypeListKey(folder.files, "NoSuchKey"), "");
  // Keys match without regard to case, as the file's own keys do.
  EXPECT_EQ(ReadTypeListKey(folder.files, "isbtndlf"), dlf);
  // A file value without its first comma: Z is not found, the compiled-in
  // models still are.
  const std::string userFont = ReadTypeListKey(folder.files, "x1");
  EXPECT_FALSE(InList("Z", userFont));
  EXPECT_TRUE(InList(kModelHawthorn, userFont));
  // Other sections of the type list are not completed.
  EXPECT_EQ(folder.files.ReadFilesIni(kTypeListFileName, "Other", "IsbtnDLF"), "");
}

TEST(TypeListHook, WithoutTheFileOnlyTheCompiledInModelsHaveTheFeature) {
  FilesFolder folder;
  // With no type list file a completed key answers with its compiled-in list alone and any other
  // key with the empty string.
  EXPECT_EQ(ReadTypeListKey(folder.files, "Rowan_ParameterSetting"), kModelsRowanDialog);
  EXPECT_EQ(ReadTypeListKey(folder.files, "Elm_ParameterSetting"), "");
}

TEST(TypeListHook, CompletesExactlyTheFortyFourKeysWithValidLists) {
  ASSERT_EQ(TypeListCompletions().size(), 44u);
  // Each compiled-in list begins and ends with a comma, so appending it after a file value keeps
  // every name enclosed for InList.
  for (const auto& completion : TypeListCompletions()) {
    EXPECT_TRUE(completion.models.starts_with(",") && completion.models.ends_with(",")) << completion.key;
  }
}

TEST(ProtocolOfModel, TakesTheFirstListInTheOrderCpclTsplEscZpl) {
  // CPCL is checked first, so Both, in the TSPL and CPCL lists, is CPCL and Z2, in ESC and ZPL, is
  // ESC; a model in no list, and the empty name, is TSPL.
  FilesFolder folder("", "TSPL=,Both,T,\r\nCPCL=,Both,C,\r\nESC=,E,Z2,\r\nZPL=,Z,Z2,\r\n");
  const ProtocolLists lists = ProtocolLists::Load(folder.files, {});
  struct Case {
    const char* model;
    int protocol;
  } const cases[] = {
      {"Both", kProtocolCpcl}, {"T", kProtocolTspl}, {"C", kProtocolCpcl},       {"E", kProtocolEsc},
      {"Z", kProtocolZpl},     {"Z2", kProtocolEsc}, {"Nowhere", kProtocolTspl}, {"", kProtocolTspl},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ProtocolOfModel(c.model, lists), c.protocol) << c.model;
  }
}

TEST(ProtocolOfModel, EditionOverridesReplaceOrExtendTheFileLists) {
  FilesFolder folder("", "TSPL=,T,\r\nCPCL=,C,\r\nESC=,E,\r\nZPL=,Z,\r\n");
  ProtocolOverrides edition;
  edition.cpcl = {2, ",X,"};  // replaces: C falls back to TSPL
  edition.esc = {3, ",Y,"};   // extends
  edition.zpl = {7, ",W,"};   // any other mode keeps the file's list
  const ProtocolLists lists = ProtocolLists::Load(folder.files, edition);
  EXPECT_EQ(lists.cpcl, ",X,");
  // Mode 3 joins the file list and the edition list with a comma between them: ",E," + "," + ",Y,"
  // gives ",E,,,Y,".
  EXPECT_EQ(lists.esc, ",E,,,Y,");
  EXPECT_EQ(lists.zpl, ",Z,");
  EXPECT_EQ(lists.tspl, ",T,");
  EXPECT_EQ(ProtocolOfModel("C", lists), kProtocolTspl);
  EXPECT_EQ(ProtocolOfModel("X", lists), kProtocolCpcl);
  EXPECT_EQ(ProtocolOfModel("Y", lists), kProtocolEsc);
  // W is only in the ignored mode 7 list, so it falls back to TSPL.
  EXPECT_EQ(ProtocolOfModel("W", lists), kProtocolTspl);
}

TEST(FtnNumberTable, AnswersFromTheTypeListAfterLoading) {
  FilesFolder folder("FTN_PrintableWidth_NotVisible=,P,\r\n");
  FtnNumberTable table;
  // Before Load the table answers with the list "," and not supported.
  EXPECT_EQ(table.IsFtnSupported("FTNNo_PrintableWidth_NotVisible", "P").list, ",") << "before loading";
  EXPECT_FALSE(table.IsFtnSupported("FTNNo_PrintableWidth_NotVisible", "P").supported);
  // Load reads the type list, where FTNNo_PrintableWidth_NotVisible answers from the key
  // FTN_PrintableWidth_NotVisible.
  table.Load(folder.files);
  EXPECT_TRUE(table.IsFtnSupported("FTNNo_PrintableWidth_NotVisible", "P").supported);
  const FtnAnswer dfu = table.IsFtnSupported("FTNNo_Dfu_UpdateMethod1", "Rowan");
  EXPECT_TRUE(dfu.supported) << "a completed key carries its compiled-in list";
  EXPECT_EQ(dfu.list, kModelsReportingUpdateMethod);

  // An unknown function number is unsupported and has an empty list.
  const FtnAnswer unknown = table.IsFtnSupported("FTNNo_NoSuchFunction", "P");
  EXPECT_FALSE(unknown.supported);
  EXPECT_EQ(unknown.list, "");
  EXPECT_FALSE(table.IsFtnSupported("FTNNo_ReadPrtBasicInfo_0", "Magnolia").supported) << "second table's number";
}

// Only the Mobile tool type with the Mobile_Alpha edition replaces the file's NIsbtnPrintText list
// with kMobileAlphaPrintTextModels; the Mobile_Alpha edition under Label still reads the file.
TEST(TFTNVar, PrintTextListComesFromTheTypeListExceptInMobileAlpha) {
  FilesFolder folder("NIsbtnPrintText=,N,\r\n");
  struct Case {
    const char* toolType;
    const char* oemCo;
    std::string list;
  } const cases[] = {
      {"Label", "", ",N,"},
      {"Label", "Mobile_Alpha", ",N,"},
      {"Mobile", "Mobile_Beta", ",N,"},
      {"Mobile", "Mobile_Alpha", std::string(kMobileAlphaPrintTextModels)},
  };
  for (const auto& c : cases) {
    TFTNVar ftn;
    ftn.Build(folder.files, c.toolType, c.oemCo);
    EXPECT_EQ(ftn.IsFtnEnabled("FTNNo_btnPrintText_0", "N").list, c.list) << c.toolType << "/" << c.oemCo;
  }
  TFTNVar ftn;
  ftn.Build(folder.files, "Label", "");
  // TFTNVar knows FTNNo_ReadPrtBasicInfo_0, which FtnNumberTable above treated as unknown, and
  // enables it for Magnolia but not Hawthorn.
  EXPECT_TRUE(ftn.IsFtnEnabled("FTNNo_ReadPrtBasicInfo_0", "Magnolia").supported);
  EXPECT_FALSE(ftn.IsFtnEnabled("FTNNo_ReadPrtBasicInfo_0", "Hawthorn").supported);
  EXPECT_EQ(ftn.IsFtnEnabled("FTNNo_WifiSet_0_RestoreFEsc", "Hornbeam").list, "");
  EXPECT_FALSE(ftn.IsFtnEnabled("FTNNo_PrintText_Type1", "Rowan").supported) << "first table's number";
  EXPECT_EQ(ftn.IsFtnEnabled("FTNNo_NoSuchFunction", "Rowan").list, "");
}

TEST(TFTNVar, ConsistencyCheckSpeaksOnlyInMobileAlpha) {
  FilesFolder folder(
      "IsbtnSetArabic=,Other,\r\nIsbtnDownloadImages=,Ebony,Ebony-BT,\r\n"
      "Ebony_ParameterSetting=Ebony,Ebony-BT\r\n");
  // The check runs only for the exact edition name Mobile_Alpha: lower-case mobile_alpha and the
  // other editions show nothing and record no values.
  for (const char* oemCo : {"", "Mobile_Beta", "mobile_alpha", "Label_Eta"}) {
    std::vector<std::string> shown;
    TFTNVar ftn;
    ftn.CheckFtnConsistency(folder.files, oemCo, [&](const std::string& text) { shown.push_back(text); });
    EXPECT_TRUE(shown.empty()) << oemCo;
    EXPECT_TRUE(ftn.checkedValues().empty()) << oemCo;
  }
  std::vector<std::string> shown;
  TFTNVar ftn;
  // For Mobile_Alpha the callback receives three inconsistency messages, and checkedValues() holds
  // four values in order, the last of them empty.
  ftn.CheckFtnConsistency(folder.files, "Mobile_Alpha", [&](const std::string& text) { shown.push_back(text); });
  EXPECT_EQ(shown, (std::vector<std::string>{"配置信息不一致:设置阿拉伯字符变形(ERRNO:20191101_102601)",
                                             "配置信息不一致:参数设置(ERRNO:20191101_103801)",
                                             "配置信息不一致:参数设置(ERRNO:20191101_104401)"}));
  EXPECT_EQ(ftn.checkedValues(), (std::vector<std::string>{",Other,", ",Ebony,Ebony-BT,", "Ebony,Ebony-BT", ""}));
}

}  // namespace
}  // namespace vorn
