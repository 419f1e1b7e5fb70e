/*
 * Holds the fixed code-page texts of the three printer command languages and copies the right set
 * into a ChoiceList. CodePageLanguageOfPrinter turns the language the printer reports into a
 * CodePageLanguage, and FillLanguageCodePages picks the matching fill. The shared fill helper
 * clears the box and copies each text in order, leaving nothing selected. Every text ends with the
 * printer's code in parentheses, so the dialog can then select by that code; for
 * "Canadian/French(863)" the code part is "863".
 */
#include "models/code_page_languages.h"

#include <array>
#include <span>

namespace vorn {

namespace {

using namespace std::string_view_literals;

// Box texts end with the printer's code in parentheses (see SelectChoiceByCode).
constexpr std::array kTsplCodePages{
    "USA(USA)"sv,
    "British(BRI)"sv,
    "German(GER)"sv,
    "French(FRE)"sv,
    "Danish(DAN)"sv,
    "Italian(ITA)"sv,
    "Spanish(SPA)"sv,
    "Swedish(SWE)"sv,
    "Swiss(SWI)"sv,
    "United States(437)"sv,
    "Greek(737)"sv,
    "Multilingual(850)"sv,
    "Greek1(851)"sv,
    "Slavic(852)"sv,
    "Cyrillic(855)"sv,
    "Turkish(857)"sv,
    "Portuguese(860)"sv,
    "Icelandic(861)"sv,
    "Hebrew(862)"sv,
    "Canadian/French(863)"sv,
    "Arabic(864)"sv,
    "Nordic(865)"sv,
    "Russian(866)"sv,
    "Greek2(869)"sv,
    "Central Europe(1250)"sv,
    "Cyrillic(1251)"sv,
    "LatinI(1252)"sv,
    "Greek(1253)"sv,
    "Turkish(1254)"sv,
    "Hebrew(1255)"sv,
    "Arabic(1256)"sv,
    "Baltic(1257)"sv,
    "Vietnam(1258)"sv,
    "Latin1(8859-1)"sv,
    "Latin2(8859-2)"sv,
    "Latin3(8859-3)"sv,
    "Baltic(8859-4)"sv,
    "Cyrillic(8859-5)"sv,
    "Arabic(8859-6)"sv,
    "Greek(8859-7)"sv,
    "Hebrew(8859-8)"sv,
    "Turkish(8859-9)"sv,
    "Latin6(8859-10)"sv,
    "Latin9(8859-15)"sv,
    "Simplified Chinese GBK(936)"sv,
    "Traditional Chinese Big5(950)"sv,
    "Japanese Shift-JIS(932)"sv,
};

// ZPL has 21 entries. The same code can carry a different text than in TSPL ("U.K.(BRI)" against
// "British(BRI)"), so only the part in parentheses is shared between the lists.
constexpr std::array kZplCodePages{
    "USA(USA)"sv,
    "U.K.(BRI)"sv,
    "German(GER)"sv,
    "French(FRE)"sv,
    "Denmark/Norway(DAN)"sv,
    "Italy(ITA)"sv,
    "Spain(SPA)"sv,
    "Sweden/Finland(SWE)"sv,
    "Swiss(SWI)"sv,
    "Latin(850)"sv,
    "Arabic(864)"sv,
    "Central and Eastern European Latin(1250)"sv,
    "Cyrillic(1251)"sv,
    "Latin(1252)"sv,
    "Modern Greek(1253)"sv,
    "Turkish(1254)"sv,
    "Hebrew(1255)"sv,
    "Arabic(1256)"sv,
    "Vietnam(1258)"sv,
    "Simplified Chinese GBK(936)"sv,
    "Shift-JIS(932)"sv,
};

// EPL has 29 entries, written two to a line. Box order reads left to right and then down, so the
// pairing on a line has no meaning.
constexpr std::array kEplCodePages{
    "USA(USA)"sv,        "British(BRI)"sv,
    "German(GER)"sv,     "French(FRE)"sv,
    "Danish(DAN)"sv,     "Italian(ITA)"sv,
    "Spanish(SPA)"sv,    "Swedish(SWE)"sv,
    "Swiss(SWI)"sv,      "English - US(437)"sv,
    "Greek(737)"sv,      "Latin 1(850)"sv,
    "Greek 1(851)"sv,    "Latin 2 (Cyrillic II/Slavic)(852)"sv,
    "Cyrillic(855)"sv,   "Turkish(857)"sv,
    "Portuguese(860)"sv, "Icelandic(861)"sv,
    "Hebrew(862)"sv,     "French/Canadian(863)"sv,
    "Nordic(865)"sv,     "Cyrillic CIS 1(866)"sv,
    "Greek 2(869)"sv,    "Latin 2(1250)"sv,
    "Cyrillic(1251)"sv,  "Latin 1(1252)"sv,
    "Greek(1253)"sv,     "Turkish(1254)"sv,
    "Hebrew(1255)"sv,
};

// Each string_view is copied into an owned std::string, so the box does not depend on the arrays'
// storage. A std::array converts to this span implicitly.
void fill(ChoiceList& box, std::span<const std::string_view> texts) {
  box.clear();
  for (const std::string_view text : texts) box.items.emplace_back(text);
}

}  // namespace

void FillTsplCodePages(ChoiceList& box) { fill(box, kTsplCodePages); }
void FillZplCodePages(ChoiceList& box) { fill(box, kZplCodePages); }
void FillEplCodePages(ChoiceList& box) { fill(box, kEplCodePages); }

// The comparison is exact and case-sensitive: "tspl" gives kTspl, but "TSPL" falls through to kEpl
// like any other text.
CodePageLanguage CodePageLanguageOfPrinter(std::string_view printerLanguage) {
  if (printerLanguage == "tsc" || printerLanguage == "tspl") return CodePageLanguage::kTspl;
  if (printerLanguage == "zpl") return CodePageLanguage::kZpl;
  return CodePageLanguage::kEpl;
}

// Each enumerator has its own case. A value outside the three matches no case and leaves the box
// as it was.
void FillLanguageCodePages(ChoiceList& box, CodePageLanguage language) {
  switch (language) {
    case CodePageLanguage::kTspl:
      FillTsplCodePages(box);
      return;
    case CodePageLanguage::kZpl:
      FillZplCodePages(box);
      return;
    case CodePageLanguage::kEpl:
      FillEplCodePages(box);
      return;
  }
}

}  // namespace vorn
