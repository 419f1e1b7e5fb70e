/*
 * Pins every entry of the code-page lists the dialogs offer, along with the name-number table
 * behind the general list and the international character-set names. It also covers how the
 * printer language chooses a list and the pair tables for Rowan models. Expected lists are written
 * out in full, so any reordering, renaming or dropped entry fails. Lookups are checked in both
 * directions: several names can share a number, the first row wins when going back, and unknown
 * input yields "0" or 0.
 */
#include "models/code_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "models/code_page_languages.h"
#include "models/code_page_rowan.h"

namespace vorn {
namespace {

// The lists the dialogs offer, written out entry by entry and in order.
// clang-format off
const std::vector<std::string> kGeneralList = {
    "Default", "PC437(USA:Standard Europe)", "Katakana", "PC850(Multilingual)", "PC860(Portuguese)",
    "PC863(Canadian-French)", "PC865(Nordic)", "PC857(Turkish)", "PC737(Greek)", "ISO8859-7(Greek)", "WPC1252",
    "PC866(Cyrillic #2)", "PC852(Latin 2)", "PC858(Euro)", "KU42", "TIS11(Thai)", "TIS18(Thai)", "PC720",
    "WPC775", "PC855(Cyrillic)", "PC862(Hebrew)", "PC864(Arabic)", "ISO8859-2(Latin2)", "ISO8859-15(Latin9)",
    "WPC1250", "WPC1251(Cyrillic)", "WPC1253", "WPC1254", "WPC1255", "WPC1256", "WPC1257", "WPC1258",
    "MIK(Cyrillic/Bulgarian)", "CP755(East Europe,Latvian 2)", "Iran", "Iran II", "Latvian",
    "ISO-8859-1(West Europe)", "ISO-8859-3(Latin 3)", "ISO-8859-4(Baltic)", "ISO-8859-5(Cyrillic)",
    "ISO-8859-6(Arabic)", "ISO-8859-8(Hebrew)", "ISO-8859-9(Turkish)", "PC856", "ABICOMP",
};
// The TSPL list has 47 entries, each a name with its code in parentheses; SelectChoiceByCode
// matches on that code.
const std::vector<std::string> kTsplList = {
    "USA(USA)", "British(BRI)", "German(GER)", "French(FRE)", "Danish(DAN)", "Italian(ITA)", "Spanish(SPA)",
    "Swedish(SWE)", "Swiss(SWI)", "United States(437)", "Greek(737)", "Multilingual(850)", "Greek1(851)",
    "Slavic(852)", "Cyrillic(855)", "Turkish(857)", "Portuguese(860)", "Icelandic(861)", "Hebrew(862)",
    "Canadian/French(863)", "Arabic(864)", "Nordic(865)", "Russian(866)", "Greek2(869)", "Central Europe(1250)",
    "Cyrillic(1251)", "LatinI(1252)", "Greek(1253)", "Turkish(1254)", "Hebrew(1255)", "Arabic(1256)",
    "Baltic(1257)", "Vietnam(1258)", "Latin1(8859-1)", "Latin2(8859-2)", "Latin3(8859-3)", "Baltic(8859-4)",
    "Cyrillic(8859-5)", "Arabic(8859-6)", "Greek(8859-7)", "Hebrew(8859-8)", "Turkish(8859-9)",
    "Latin6(8859-10)", "Latin9(8859-15)", "Simplified Chinese GBK(936)", "Traditional Chinese Big5(950)",
    "Japanese Shift-JIS(932)",
};
// The ZPL list has 21 entries.
const std::vector<std::string> kZplList = {
    "USA(USA)", "U.K.(BRI)", "German(GER)", "French(FRE)", "Denmark/Norway(DAN)", "Italy(ITA)", "Spain(SPA)",
    "Sweden/Finland(SWE)", "Swiss(SWI)", "Latin(850)", "Arabic(864)",
    "Central and Eastern European Latin(1250)", "Cyrillic(1251)", "Latin(1252)", "Modern Greek(1253)",
    "Turkish(1254)", "Hebrew(1255)", "Arabic(1256)", "Vietnam(1258)", "Simplified Chinese GBK(936)",
    "Shift-JIS(932)",
};
// The EPL list has 29 entries. It is also the list any printer language not recognised as TSPL or
// ZPL gets.
const std::vector<std::string> kEplList = {
    "USA(USA)", "British(BRI)", "German(GER)", "French(FRE)", "Danish(DAN)", "Italian(ITA)", "Spanish(SPA)",
    "Swedish(SWE)", "Swiss(SWI)", "English - US(437)", "Greek(737)", "Latin 1(850)", "Greek 1(851)",
    "Latin 2 (Cyrillic II/Slavic)(852)", "Cyrillic(855)", "Turkish(857)", "Portuguese(860)", "Icelandic(861)",
    "Hebrew(862)", "French/Canadian(863)", "Nordic(865)", "Cyrillic CIS 1(866)", "Greek 2(869)",
    "Latin 2(1250)", "Cyrillic(1251)", "Latin 1(1252)", "Greek(1253)", "Turkish(1254)", "Hebrew(1255)",
};
// Rowan table A is written in id=text form. Each text begins with its id and ' : ', and the ids
// run from 0 to 58 with gaps.
const std::vector<std::string> kRowanTableA = {
    "0=0 : U.S.A, Standard Europe : CP_437", "16=16 : Multilingual : CP_850", "17=17 : WPC1252 : WPC1252",
    "18=18 : WPC1253 : WPC1253", "19=19 : U.S.A., Standard EuropeCP_437", "21=21 : Portuguese : CP_860",
    "22=22 : Canadian-French : CP_863", "23=23 : Nordic : CP_865", "24=24 : Cyrillic #2 : CP_866",
    "25=25 : Latin 2 : CP_852", "26=26 : Euro : CP_858", "27=27 : Turkish : CP_857", "28=28 : Greek : CP_737",
    "29=29 : WPC1252 : WPC1252", "30=30 : PC720 : CP_720", "31=31 : WPC775 : WPC775",
    "32=32 : Cyrillic : CP_855", "33=33 : Hebrew : CP_862", "34=34 : Arabic : CP_864",
    "35=35 : WPC1250 : WPC1250", "36=36 : Cyrillic : WPC1251", "37=37 : WPC1253 : WPC1253",
    "38=38 : WPC1254 : WPC1254", "39=39 : WPC1255 : WPC1255", "40=40 : WPC1256 : WPC1256",
    "41=41 : WPC1257 : WPC1257", "42=42 : WPC1258 : WPC1258", "43=43 : East Europe，Latvian 2 : CP_755",
    "44=44 : PC856 : PC856", "45=45 : West Europe : ISO-8859-1", "46=46 : Latin2 : ISO8859-2",
    "47=47 : Latin 3 : ISO-8859-3", "48=48 : Baltic : ISO-8859-4", "49=49 : Cyrillic : ISO-8859-5",
    "50=50 : Arabic : ISO-8859-6", "51=51 : Hebrew : ISO-8859-8", "52=52 : Turkish : ISO-8859-9",
    "53=53 : Latin9 : ISO8859-15", "54=54 : Korea : Korea", "55=55 : Traditional Chinese : Traditional Chinese",
    "56=56 : Japanese : Japanese", "57=57 : Simplied Chinese : Simplied Chinese", "58=58 : Null : Null",
};
// Rowan table B, in the same form, with ids from 0 to 113 and wide gaps.
const std::vector<std::string> kRowanTableB = {
    "0=0 : U.S.A., Standard Europe : PC437", "1=1 : Katakana : Katakana", "2=2 : Multilingual : PC850",
    "3=3 : Portuguese : PC860", "4=4 : Canadian-French : PC863", "5=5 : Nordic : PC865",
    "13=13 : Turkish : PC857", "14=14 : Greek : PC737", "16=16 : WPC1252 : WPC1252",
    "17=17 : Cyrillic #2 : PC866", "18=18 : Latin 2 : PC852", "19=19 : Euro : PC858", "32=32 : PC720 : PC720",
    "33=33 : WPC775 : WPC775", "34=34 : Cyrillic : PC855", "36=36 : Hebrew : PC862", "37=37 : Arabic : PC864",
    "39=39 : Latin2 : ISO8859-2", "40=40 : Latin9 : ISO8859-15", "45=45 : WPC1250 : WPC1250",
    "46=46 : Cyrillic : WPC1251", "47=47 : WPC1253 : WPC1253", "48=48 : WPC1254 : WPC1254",
    "49=49 : WPC1255 : WPC1255", "50=50 : WPC1256 : WPC1256", "51=51 : WPC1257 : WPC1257",
    "52=52 : WPC1258 : WPC1258", "59=59 : West Europe : ISO-8859-1", "60=60 : Latin 3 : ISO-8859-3",
    "61=61 : Baltic : ISO-8859-4", "62=62 : Cyrillic : ISO-8859-5", "63=63 : Arabic : ISO-8859-6",
    "64=64 : Hebrew : ISO-8859-8", "65=65 : Turkish : ISO-8859-9", "66=66 : PC856 : PC856",
    "110=110 : Korea : Korea", "111=111 : Traditional Chinese : Traditional Chinese",
    "112=112 : Japanese : Japanese", "113=113 : Simplied Chinese : Simplied Chinese",
};
// Rowan table C, with ids from 1 to 87. It is used for any model in neither list.
const std::vector<std::string> kRowanTableC = {
    "1=1 : U.S.A, Standard Europe : CP_437", "2=2 : Katakana : CP_KATAKANA", "3=3 : Arabic : CP_720",
    "4=4 : Greek : CP_737", "5=5 : 5 : CP_755", "8=8 : Baltic : CP_775", "9=9 : Multilingual : CP_850",
    "12=12 : Turkish : CP_853", "14=14 : Cyrillic : CP_855", "15=15 : 15 : CP_856", "16=16 : Turkish : CP_857",
    "17=17 : Euro : CP_858", "19=19 : PORTUGUESE : CP_860", "21=21 : Hebrew : CP_862",
    "22=22 : Canadian/French : CP_863", "23=23 : Arabic : CP_864", "24=24 : Nordic : CP_865",
    "25=25 : Cyrillic #2, Russian : CP_866", "36=36 : Latin2 : CP_1250", "37=37 : Cyrillic : CP_1251",
    "38=38 : Latin : CP_1252", "39=39 : Greek : CP_1253", "40=40 : Turkish : CP_1254",
    "41=41 : Hebrew : CP_1255", "42=42 : Arabic : CP_1256", "43=43 : Baltic Rim : CP_1257",
    "44=44 : Vietnamese : CP_1258", "62=62 : Latin 1 : CP_ISO8859_1", "63=63 : Latin 2 : CP_ISO8859_2",
    "64=64 : Latin 3 : CP_ISO8859_3", "65=65 : Baltic : CP_ISO8859_4", "66=66 : Cyrillic : CP_ISO8859_5",
    "67=67 : Arabic : CP_ISO8859_6", "68=68 : Greek : CP_ISO8859_7", "69=69 : Hebrew : CP_ISO8859_8",
    "70=70 : Turkish : CP_ISO8859_9", "73=73 : Latin 9 : CP_ISO8859_15",
    "77=77 : Thai Character Code 11,  TIS11 : CP_THAI11", "82=82 : Thai Character Code 18,  TIS18 : CP_THAI18",
    "84=84 : 84 : CP_MIK", "85=85 : 85 : CP_IRAN", "86=86 : 86 : CP_IRANII", "87=87 : 87 : CP_LATVIAN",
};
// clang-format on

TEST(CodePageChoice, EveryEntryAsDescribedWithDefaultSelected) {
  // The stale item shows that the fill replaces the items rather than appending to them.
  ChoiceList box{{"stale"}, -1};
  FillCodePageChoice(box);
  EXPECT_EQ(box.items, kGeneralList);
  // Unlike the printer-language lists, this fill selects 'Default' at index 0.
  EXPECT_EQ(box.selected, 0);
  // The name-number table has 50 rows against the box's 46 entries. Names such as PC775, CP790,
  // MONGOLIAN and VISCII have numbers but no box entry.
  EXPECT_EQ(CodePageNumberRowCount(), 50u);
}

struct NumberCase {
  const char* name;
  const char* number;
};

TEST(CodePageNumbers, NameToNumberTakesTheFirstRowAndUnknownIsZero) {
  // Names compare case-sensitively, so 'pc775' is unknown. Unknown and empty names give '0', the
  // same number as 'Default'.
  const NumberCase cases[] = {
      {"PC775", "33"},   {"WPC775", "33"},  {"Default", "0"},    {"PC437(USA:Standard Europe)", "0"},
      {"CP790", "67"},   {"ABICOMP", "67"}, {"MONGOLIAN", "68"}, {"VISCII", "69"},
      {"Katakana", "1"}, {"pc775", "0"},    {"", "0"},           {"ISO-8859-9(Turkish)", "65"},
  };
  for (const auto& c : cases) EXPECT_EQ(CodePageNumber(c.name), c.number) << c.name;
}

TEST(CodePageNumbers, NumberToNameTakesTheFirstRowAndUnknownIsZero) {
  // Number 33 is shared by PC775 and WPC775, and 67 by CP790 and ABICOMP; going back yields WPC775
  // and CP790. Numbers compare as text, so '033' is unknown, and every unknown number gives the
  // name '0'.
  const NumberCase cases[] = {
      {"Default", "0"}, {"WPC775", "33"}, {"CP790", "67"}, {"VISCII", "69"}, {"Katakana", "1"},
      {"0", "70"},      {"0", "033"},     {"0", ""},       {"0", "-1"},
  };
  for (const auto& c : cases) EXPECT_EQ(CodePageName(c.number), c.name) << c.number;
}

TEST(CodePageNumbers, EveryBoxEntryHasANumberThatLeadsBackToAName) {
  // Every box entry must map to a number whose name is known, though not always the same name.
  for (const std::string_view name : CodePageChoices()) {
    const std::string number = CodePageNumber(name);
    EXPECT_NE(CodePageName(number), "0") << name;
  }
  EXPECT_EQ(CodePageNumber("ABICOMP"), "67");
  // ABICOMP's 67 leads back to CP790, so the round trip need not return the entry itself.
  EXPECT_EQ(CodePageName(CodePageNumber("ABICOMP")), "CP790");
}

struct CharsetCase {
  const char* name;
  int number;
};

TEST(IntlCharsets, NamesWithRomanNumeralsAndUnknownNames) {
  // Only the Roman numeral characters count. ASCII 'Spain II' and a wrongly cased name give 0,
  // which is also the number of 'U.S.A.'.
  const CharsetCase cases[] = {
      {"U.S.A.", 0},  {"France", 1},     {"U.K.", 3},     {"Denmark Ⅰ", 4},
      {"Spain Ⅰ", 7}, {"Denmark Ⅱ", 10}, {"Spain Ⅱ", 11}, {"Slovenia/Croatia", 14},
      {"China", 15},  {"Spain II", 0},   {"spain Ⅱ", 0},  {"USA", 0},
      {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(IntlCharsetNumber(c.name), c.number) << c.name;
}

struct LanguageListCase {
  const char* title;
  // Each case pairs a fill function with the exact list it must produce.
  void (*fill)(ChoiceList&);
  const std::vector<std::string>& items;
};

TEST(LanguageCodePages, EveryEntryOfTheThreeListsAsDescribed) {
  const LanguageListCase cases[] = {
      {"TSPL", FillTsplCodePages, kTsplList},
      {"ZPL", FillZplCodePages, kZplList},
      {"EPL", FillEplCodePages, kEplList},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    ChoiceList box{{"stale"}, 0};
    c.fill(box);
    EXPECT_EQ(box.items, c.items);
    // These fills clear the stale entry and select nothing, unlike FillCodePageChoice.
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

// Each pair written as id, "=", text, the form the tables above use.
std::vector<std::string> Written(const PairList& pairs) {
  std::vector<std::string> written;
  for (const ChoicePair& pair : pairs) written.push_back(pair.id + "=" + pair.text);
  return written;
}

struct RowanCase {
  const char* model;
  const char* table;
  const std::vector<std::string>& pairs;
};

TEST(RowanCodePages, TheBaseModelChoosesTheTableAndEveryPairIsAsDescribed) {
  // Model lists are comma-delimited with a comma at each end. 'Both' is in both lists and takes
  // table A, so A wins over B. 'R' occurs inside ',RA,' yet takes table C, so a model must match a
  // whole entry.
  const ChoiceModelLists lists{.rowanCodePageTableAModels = ",RA,Both,", .rowanCodePageTableBModels = ",RB,Both,"};
  const RowanCase cases[] = {
      {"RA", "A", kRowanTableA}, {"Both", "A", kRowanTableA}, {"RB", "B", kRowanTableB},
      {"R", "C", kRowanTableC},  {"", "C", kRowanTableC},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " takes table " + c.table);
    // The stale pair checks that the fill replaces the list rather than appending to it.
    PairList pairs{{"stale", "stale"}};
    FillRowanCodePages(&pairs, c.model, lists);
    EXPECT_EQ(Written(pairs), c.pairs);
  }
}

TEST(RowanCodePages, TextsKeepTheirOwnCharactersAndIdsMatchTheirNumbers) {
  const ChoiceModelLists lists{.rowanCodePageTableAModels = ",RA,", .rowanCodePageTableBModels = ",RB,"};
  // 'RC' is in neither list, so it takes table C.
  for (const char* model : {"RA", "RB", "RC"}) {
    PairList pairs;
    FillRowanCodePages(&pairs, model, lists);
    // rfind at position 0 checks that each text starts with its own id followed by ' : '.
    for (const ChoicePair& pair : pairs) EXPECT_EQ(pair.text.rfind(pair.id + " : ", 0), 0u) << pair.text;
  }
  PairList tableA;
  FillRowanCodePages(&tableA, "RA", lists);
  // Each text is returned exactly as the table writes it, wide comma and spacing included.
  EXPECT_EQ(PairTextById("43", &tableA).second, "43 : East Europe，Latvian 2 : CP_755");
  EXPECT_EQ(PairTextById("19", &tableA).second, "19 : U.S.A., Standard EuropeCP_437");
  PairList tableC;
  FillRowanCodePages(&tableC, "RC", lists);
  // Looking up the full text, double spaces and all, gives back its id.
  EXPECT_EQ(PairIdByText("77 : Thai Character Code 11,  TIS11 : CP_THAI11", &tableC),
            std::make_pair(true, std::string("77")));
}

}  // namespace
}  // namespace vorn
