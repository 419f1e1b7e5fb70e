#include "models/code_pages.h"

#include <gtest/gtest.h>

#include "models/code_page_languages.h"
#include "models/code_page_rowan.h"

namespace vorn {
namespace {

TEST(CodePageChoice, FortySixEntriesWithDefaultSelected) {
  ChoiceList box{{"stale"}, -1};
  FillCodePageChoice(box);
  ASSERT_EQ(box.items.size(), 46u);
  EXPECT_EQ(box.selected, 0);
  EXPECT_EQ(box.items.front(), "Default");
  EXPECT_EQ(box.items[33], "CP755(East Europe,Latvian 2)");
  EXPECT_EQ(box.items.back(), "ABICOMP");
  EXPECT_EQ(CodePageNumberRowCount(), 50u);
}

struct NumberCase {
  const char* name;
  const char* number;
};

TEST(CodePageNumbers, NameToNumberTakesTheFirstRowAndUnknownIsZero) {
  const NumberCase cases[] = {
      {"PC775", "33"},   {"WPC775", "33"},  {"Default", "0"},    {"PC437(USA:Standard Europe)", "0"},
      {"CP790", "67"},   {"ABICOMP", "67"}, {"MONGOLIAN", "68"}, {"VISCII", "69"},
      {"Katakana", "1"}, {"pc775", "0"},    {"", "0"},           {"ISO-8859-9(Turkish)", "65"},
  };
  for (const auto& c : cases) EXPECT_EQ(CodePageNumber(c.name), c.number) << c.name;
}

TEST(CodePageNumbers, NumberToNameTakesTheFirstRowAndUnknownIsZero) {
  const NumberCase cases[] = {
      {"Default", "0"}, {"WPC775", "33"}, {"CP790", "67"}, {"VISCII", "69"}, {"Katakana", "1"},
      {"0", "70"},      {"0", "033"},     {"0", ""},       {"0", "-1"},
  };
  for (const auto& c : cases) EXPECT_EQ(CodePageName(c.number), c.name) << c.number;
}

TEST(CodePageNumbers, EveryBoxEntryHasANumberThatLeadsBackToAName) {
  for (const std::string_view name : CodePageChoices()) {
    const std::string number = CodePageNumber(name);
    EXPECT_NE(CodePageName(number), "0") << name;
  }
  EXPECT_EQ(CodePageNumber("ABICOMP"), "67");
  EXPECT_EQ(CodePageName(CodePageNumber("ABICOMP")), "CP790");
}

struct CharsetCase {
  const char* name;
  int number;
};

TEST(IntlCharsets, NamesWithRomanNumeralsAndUnknownNames) {
  const CharsetCase cases[] = {
      {"U.S.A.", 0},  {"France", 1},     {"U.K.", 3},     {"Denmark Ⅰ", 4},
      {"Spain Ⅰ", 7}, {"Denmark Ⅱ", 10}, {"Spain Ⅱ", 11}, {"Slovenia/Croatia", 14},
      {"China", 15},  {"Spain II", 0},   {"spain Ⅱ", 0},  {"USA", 0},
      {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(IntlCharsetNumber(c.name), c.number) << c.name;
}

struct LanguageListCase {
  void (*fill)(ChoiceList&);
  std::size_t size;
  const char* first;
  const char* last;
};

TEST(LanguageCodePages, SizesAndEndsOfTheThreeLists) {
  const LanguageListCase cases[] = {
      {FillTsplCodePages, 47, "USA(USA)", "Japanese Shift-JIS(932)"},
      {FillZplCodePages, 21, "USA(USA)", "Shift-JIS(932)"},
      {FillEplCodePages, 29, "USA(USA)", "Hebrew(1255)"},
  };
  for (const auto& c : cases) {
    ChoiceList box{{"stale"}, 0};
    c.fill(box);
    ASSERT_EQ(box.items.size(), c.size);
    EXPECT_EQ(box.items.front(), c.first);
    EXPECT_EQ(box.items.back(), c.last);
    EXPECT_EQ(box.selected, -1);
  }
}

struct PrinterLanguageCase {
  const char* reported;
  std::size_t size;
};

TEST(LanguageCodePages, ThePrinterLanguageChoosesTheList) {
  const PrinterLanguageCase cases[] = {
      {"tsc", 47}, {"tspl", 47}, {"zpl", 21}, {"epl", 29}, {"TSPL", 29}, {"", 29}, {"cpcl", 29},
  };
  for (const auto& c : cases) {
    ChoiceList box;
    FillLanguageCodePages(box, CodePageLanguageOfPrinter(c.reported));
    EXPECT_EQ(box.items.size(), c.size) << c.reported;
  }
}

struct RowanCase {
  const char* model;
  std::size_t size;
  ChoicePair first;
  ChoicePair last;
};

TEST(RowanCodePages, TheBaseModelChoosesTheTable) {
  const ChoiceModelLists lists{.rowanCodePageTableAModels = ",RA,Both,", .rowanCodePageTableBModels = ",RB,Both,"};
  const RowanCase cases[] = {
      {"RA", 43, {"0", "0 : U.S.A, Standard Europe : CP_437"}, {"58", "58 : Null : Null"}},
      {"Both", 43, {"0", "0 : U.S.A, Standard Europe : CP_437"}, {"58", "58 : Null : Null"}},
      {"RB", 39, {"0", "0 : U.S.A., Standard Europe : PC437"}, {"113", "113 : Simplied Chinese : Simplied Chinese"}},
      {"R", 43, {"1", "1 : U.S.A, Standard Europe : CP_437"}, {"87", "87 : 87 : CP_LATVIAN"}},
      {"", 43, {"1", "1 : U.S.A, Standard Europe : CP_437"}, {"87", "87 : 87 : CP_LATVIAN"}},
  };
  for (const auto& c : cases) {
    PairList pairs{{"stale", "stale"}};
    FillRowanCodePages(&pairs, c.model, lists);
    ASSERT_EQ(pairs.size(), c.size) << c.model;
    EXPECT_EQ(pairs.front(), c.first) << c.model;
    EXPECT_EQ(pairs.back(), c.last) << c.model;
  }
}

TEST(RowanCodePages, TextsKeepTheirOwnCharactersAndIdsMatchTheirNumbers) {
  const ChoiceModelLists lists{.rowanCodePageTableAModels = ",RA,", .rowanCodePageTableBModels = ",RB,"};
  for (const char* model : {"RA", "RB", "RC"}) {
    PairList pairs;
    FillRowanCodePages(&pairs, model, lists);
    for (const ChoicePair& pair : pairs) EXPECT_EQ(pair.text.rfind(pair.id + " : ", 0), 0u) << pair.text;
  }
  PairList tableA;
  FillRowanCodePages(&tableA, "RA", lists);
  EXPECT_EQ(PairTextById("43", &tableA).second, "43 : East Europe，Latvian 2 : CP_755");
  EXPECT_EQ(PairTextById("19", &tableA).second, "19 : U.S.A., Standard EuropeCP_437");
  PairList tableC;
  FillRowanCodePages(&tableC, "RC", lists);
  EXPECT_EQ(PairIdByText("77 : Thai Character Code 11,  TIS11 : CP_THAI11", &tableC),
            std::make_pair(true, std::string("77")));
}

}  // namespace
}  // namespace vorn
