/*
 * Builds the code-page choices of the Rowan parameter dialog as a PairList, taken from one of
 * three fixed tables chosen by the printer's base model. Each table row is an "id=text" line split
 * by AppendPairLines, so the id is the number the printer uses and the text is what the box shows.
 * Ids are not contiguous and differ between tables for the same code page: Multilingual is 16 in
 * table A, 2 in table B and 9 in table C. A printer's number therefore only means something
 * against the table its model selects.
 */
#include "models/code_page_rowan.h"

#include <array>

#include "core/text_helpers.h"

namespace vorn {

namespace {

using namespace std::string_view_literals;

// Written as the printer's id, "=", then the box text: number : name : code page.
constexpr std::array kRowanTableA{
    "0=0 : U.S.A, Standard Europe : CP_437"sv,
    "16=16 : Multilingual : CP_850"sv,
    "17=17 : WPC1252 : WPC1252"sv,
    "18=18 : WPC1253 : WPC1253"sv,
    "19=19 : U.S.A., Standard EuropeCP_437"sv,
    "21=21 : Portuguese : CP_860"sv,
    "22=22 : Canadian-French : CP_863"sv,
    "23=23 : Nordic : CP_865"sv,
    "24=24 : Cyrillic #2 : CP_866"sv,
    "25=25 : Latin 2 : CP_852"sv,
    "26=26 : Euro : CP_858"sv,
    "27=27 : Turkish : CP_857"sv,
    "28=28 : Greek : CP_737"sv,
    "29=29 : WPC1252 : WPC1252"sv,
    "30=30 : PC720 : CP_720"sv,
    "31=31 : WPC775 : WPC775"sv,
    "32=32 : Cyrillic : CP_855"sv,
    "33=33 : Hebrew : CP_862"sv,
    "34=34 : Arabic : CP_864"sv,
    "35=35 : WPC1250 : WPC1250"sv,
    "36=36 : Cyrillic : WPC1251"sv,
    "37=37 : WPC1253 : WPC1253"sv,
    "38=38 : WPC1254 : WPC1254"sv,
    "39=39 : WPC1255 : WPC1255"sv,
    "40=40 : WPC1256 : WPC1256"sv,
    "41=41 : WPC1257 : WPC1257"sv,
    "42=42 : WPC1258 : WPC1258"sv,
    "43=43 : East Europe，Latvian 2 : CP_755"sv,
    "44=44 : PC856 : PC856"sv,
    "45=45 : West Europe : ISO-8859-1"sv,
    "46=46 : Latin2 : ISO8859-2"sv,
    "47=47 : Latin 3 : ISO-8859-3"sv,
    "48=48 : Baltic : ISO-8859-4"sv,
    "49=49 : Cyrillic : ISO-8859-5"sv,
    "50=50 : Arabic : ISO-8859-6"sv,
    "51=51 : Hebrew : ISO-8859-8"sv,
    "52=52 : Turkish : ISO-8859-9"sv,
    "53=53 : Latin9 : ISO8859-15"sv,
    "54=54 : Korea : Korea"sv,
    "55=55 : Traditional Chinese : Traditional Chinese"sv,
    "56=56 : Japanese : Japanese"sv,
    "57=57 : Simplied Chinese : Simplied Chinese"sv,
    "58=58 : Null : Null"sv,
};

// Table B has 39 rows. Each box text repeats the id before the name, so rows that share a name,
// such as the Cyrillic rows 34, 46 and 62, still have distinct texts, and PairIdByText returns the
// right id.
constexpr std::array kRowanTableB{
    "0=0 : U.S.A., Standard Europe : PC437"sv,
    "1=1 : Katakana : Katakana"sv,
    "2=2 : Multilingual : PC850"sv,
    "3=3 : Portuguese : PC860"sv,
    "4=4 : Canadian-French : PC863"sv,
    "5=5 : Nordic : PC865"sv,
    "13=13 : Turkish : PC857"sv,
    "14=14 : Greek : PC737"sv,
    "16=16 : WPC1252 : WPC1252"sv,
    "17=17 : Cyrillic #2 : PC866"sv,
    "18=18 : Latin 2 : PC852"sv,
    "19=19 : Euro : PC858"sv,
    "32=32 : PC720 : PC720"sv,
    "33=33 : WPC775 : WPC775"sv,
    "34=34 : Cyrillic : PC855"sv,
    "36=36 : Hebrew : PC862"sv,
    "37=37 : Arabic : PC864"sv,
    "39=39 : Latin2 : ISO8859-2"sv,
    "40=40 : Latin9 : ISO8859-15"sv,
    "45=45 : WPC1250 : WPC1250"sv,
    "46=46 : Cyrillic : WPC1251"sv,
    "47=47 : WPC1253 : WPC1253"sv,
    "48=48 : WPC1254 : WPC1254"sv,
    "49=49 : WPC1255 : WPC1255"sv,
    "50=50 : WPC1256 : WPC1256"sv,
    "51=51 : WPC1257 : WPC1257"sv,
    "52=52 : WPC1258 : WPC1258"sv,
    "59=59 : West Europe : ISO-8859-1"sv,
    "60=60 : Latin 3 : ISO-8859-3"sv,
    "61=61 : Baltic : ISO-8859-4"sv,
    "62=62 : Cyrillic : ISO-8859-5"sv,
    "63=63 : Arabic : ISO-8859-6"sv,
    "64=64 : Hebrew : ISO-8859-8"sv,
    "65=65 : Turkish : ISO-8859-9"sv,
    "66=66 : PC856 : PC856"sv,
    "110=110 : Korea : Korea"sv,
    "111=111 : Traditional Chinese : Traditional Chinese"sv,
    "112=112 : Japanese : Japanese"sv,
    "113=113 : Simplied Chinese : Simplied Chinese"sv,
};

// Table C is used for every base model that is in neither list. Some rows carry their number in
// place of a name ("5 : 5 : CP_755"); the code-page name still comes after the last " : ".
constexpr std::array kRowanTableC{
    "1=1 : U.S.A, Standard Europe : CP_437"sv,
    "2=2 : Katakana : CP_KATAKANA"sv,
    "3=3 : Arabic : CP_720"sv,
    "4=4 : Greek : CP_737"sv,
    "5=5 : 5 : CP_755"sv,
    "8=8 : Baltic : CP_775"sv,
    "9=9 : Multilingual : CP_850"sv,
    "12=12 : Turkish : CP_853"sv,
    "14=14 : Cyrillic : CP_855"sv,
    "15=15 : 15 : CP_856"sv,
    "16=16 : Turkish : CP_857"sv,
    "17=17 : Euro : CP_858"sv,
    "19=19 : PORTUGUESE : CP_860"sv,
    "21=21 : Hebrew : CP_862"sv,
    "22=22 : Canadian/French : CP_863"sv,
    "23=23 : Arabic : CP_864"sv,
    "24=24 : Nordic : CP_865"sv,
    "25=25 : Cyrillic #2, Russian : CP_866"sv,
    "36=36 : Latin2 : CP_1250"sv,
    "37=37 : Cyrillic : CP_1251"sv,
    "38=38 : Latin : CP_1252"sv,
    "39=39 : Greek : CP_1253"sv,
    "40=40 : Turkish : CP_1254"sv,
    "41=41 : Hebrew : CP_1255"sv,
    "42=42 : Arabic : CP_1256"sv,
    "43=43 : Baltic Rim : CP_1257"sv,
    "44=44 : Vietnamese : CP_1258"sv,
    "62=62 : Latin 1 : CP_ISO8859_1"sv,
    "63=63 : Latin 2 : CP_ISO8859_2"sv,
    "64=64 : Latin 3 : CP_ISO8859_3"sv,
    "65=65 : Baltic : CP_ISO8859_4"sv,
    "66=66 : Cyrillic : CP_ISO8859_5"sv,
    "67=67 : Arabic : CP_ISO8859_6"sv,
    "68=68 : Greek : CP_ISO8859_7"sv,
    "69=69 : Hebrew : CP_ISO8859_8"sv,
    "70=70 : Turkish : CP_ISO8859_9"sv,
    "73=73 : Latin 9 : CP_ISO8859_15"sv,
    "77=77 : Thai Character Code 11,  TIS11 : CP_THAI11"sv,
    "82=82 : Thai Character Code 18,  TIS18 : CP_THAI18"sv,
    "84=84 : 84 : CP_MIK"sv,
    "85=85 : 85 : CP_IRAN"sv,
    "86=86 : 86 : CP_IRANII"sv,
    "87=87 : 87 : CP_LATVIAN"sv,
};

}  // namespace

// Worked example: the row "16=16 : Multilingual : CP_850" becomes id "16" with text "16 :
// Multilingual : CP_850". The dialog can then turn the printer's "16" into that text with
// PairTextById.
void FillRowanCodePages(PairList* pairs, std::string_view prtBasName, const ChoiceModelLists& lists) {
  // A null list is left alone, following the PairList convention that a missing list makes fills
  // do nothing.
  if (!pairs) return;
  // AppendPairLines only adds, so clearing first makes a second fill replace the earlier rows
  // instead of doubling them.
  pairs->clear();
  // Table A is checked first, so a base model listed in both lists gets table A. A model in
  // neither list, or a fill made while both lists are empty, gets table C.
  if (InList(prtBasName, lists.rowanCodePageTableAModels))
    AppendPairLines(*pairs, kRowanTableA);
  else if (InList(prtBasName, lists.rowanCodePageTableBModels))
    AppendPairLines(*pairs, kRowanTableB);
  else
    AppendPairLines(*pairs, kRowanTableC);
}

}  // namespace vorn
