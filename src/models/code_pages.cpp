/*
 * Maps the general code-page choice and the international character sets between the names shown
 * to the user and the printer's numbers. The box list and the number table are separate arrays.
 * The number table has 50 rows against 46 box texts: it also holds names the box does not offer
 * ("CP790", "MONGOLIAN", "VISCII", "PC775"), and some numbers belong to two names. Every look-up
 * scans the rows in order and stops at the first hit, so row order decides which name or number
 * wins.
 */
#include "models/code_pages.h"

#include <array>
#include <utility>

namespace vorn {

namespace {

using namespace std::string_view_literals;

// The general code-page choice, in box order.
constexpr std::array kCodePageChoices{
    "Default"sv,
    "PC437(USA:Standard Europe)"sv,
    "Katakana"sv,
    "PC850(Multilingual)"sv,
    "PC860(Portuguese)"sv,
    "PC863(Canadian-French)"sv,
    "PC865(Nordic)"sv,
    "PC857(Turkish)"sv,
    "PC737(Greek)"sv,
    "ISO8859-7(Greek)"sv,
    "WPC1252"sv,
    "PC866(Cyrillic #2)"sv,
    "PC852(Latin 2)"sv,
    "PC858(Euro)"sv,
    "KU42"sv,
    "TIS11(Thai)"sv,
    "TIS18(Thai)"sv,
    "PC720"sv,
    "WPC775"sv,
    "PC855(Cyrillic)"sv,
    "PC862(Hebrew)"sv,
    "PC864(Arabic)"sv,
    "ISO8859-2(Latin2)"sv,
    "ISO8859-15(Latin9)"sv,
    "WPC1250"sv,
    "WPC1251(Cyrillic)"sv,
    "WPC1253"sv,
    "WPC1254"sv,
    "WPC1255"sv,
    "WPC1256"sv,
    "WPC1257"sv,
    "WPC1258"sv,
    "MIK(Cyrillic/Bulgarian)"sv,
    "CP755(East Europe,Latvian 2)"sv,
    "Iran"sv,
    "Iran II"sv,
    "Latvian"sv,
    "ISO-8859-1(West Europe)"sv,
    "ISO-8859-3(Latin 3)"sv,
    "ISO-8859-4(Baltic)"sv,
    "ISO-8859-5(Cyrillic)"sv,
    "ISO-8859-6(Arabic)"sv,
    "ISO-8859-8(Hebrew)"sv,
    "ISO-8859-9(Turkish)"sv,
    "PC856"sv,
    "ABICOMP"sv,
};

// Code-page names and the printer's numbers; a name or number may appear twice,
// the first row wins in both directions.
constexpr std::array<std::pair<std::string_view, int>, 50> kCodePageNumbers{{
    {"Default"sv, 0},
    {"PC437(USA:Standard Europe)"sv, 0},
    {"Katakana"sv, 1},
    {"PC850(Multilingual)"sv, 2},
    {"PC860(Portuguese)"sv, 3},
    {"PC863(Canadian-French)"sv, 4},
    {"PC865(Nordic)"sv, 5},
    {"PC857(Turkish)"sv, 13},
    {"PC737(Greek)"sv, 14},
    {"ISO8859-7(Greek)"sv, 15},
    {"WPC1252"sv, 16},
    {"PC866(Cyrillic #2)"sv, 17},
    {"PC852(Latin 2)"sv, 18},
    {"PC858(Euro)"sv, 19},
    {"KU42"sv, 20},
    {"TIS11(Thai)"sv, 21},
    {"TIS18(Thai)"sv, 26},
    {"PC720"sv, 32},
    {"WPC775"sv, 33},
    {"PC855(Cyrillic)"sv, 34},
    {"PC862(Hebrew)"sv, 36},
    {"PC864(Arabic)"sv, 37},
    {"ISO8859-2(Latin2)"sv, 39},
    {"ISO8859-15(Latin9)"sv, 40},
    {"WPC1250"sv, 45},
    {"WPC1251(Cyrillic)"sv, 46},
    {"WPC1253"sv, 47},
    {"WPC1254"sv, 48},
    {"WPC1255"sv, 49},
    {"WPC1256"sv, 50},
    {"WPC1257"sv, 51},
    {"WPC1258"sv, 52},
    {"MIK(Cyrillic/Bulgarian)"sv, 54},
    {"CP755(East Europe,Latvian 2)"sv, 55},
    {"Iran"sv, 56},
    {"Iran II"sv, 57},
    {"Latvian"sv, 58},
    {"ISO-8859-1(West Europe)"sv, 59},
    {"ISO-8859-3(Latin 3)"sv, 60},
    {"ISO-8859-4(Baltic)"sv, 61},
    {"ISO-8859-5(Cyrillic)"sv, 62},
    {"ISO-8859-6(Arabic)"sv, 63},
    {"ISO-8859-8(Hebrew)"sv, 64},
    {"ISO-8859-9(Turkish)"sv, 65},
    {"PC856"sv, 66},
    {"CP790"sv, 67},
    {"ABICOMP"sv, 67},
    {"MONGOLIAN"sv, 68},
    {"VISCII"sv, 69},
    {"PC775"sv, 33},
}};

// International character sets and the printer's numbers.
constexpr std::array<std::pair<std::string_view, int>, 16> kIntlCharsets{{
    {"U.S.A."sv, 0},
    {"France"sv, 1},
    {"Germany"sv, 2},
    {"U.K."sv, 3},
    {"Denmark Ⅰ"sv, 4},
    {"Sweden"sv, 5},
    {"Italy"sv, 6},
    {"Spain Ⅰ"sv, 7},
    {"Japan"sv, 8},
    {"Norway"sv, 9},
    {"Denmark Ⅱ"sv, 10},
    {"Spain Ⅱ"sv, 11},
    {"Latin"sv, 12},
    {"Korea"sv, 13},
    {"Slovenia/Croatia"sv, 14},
    {"China"sv, 15},
}};

}  // namespace

// The span views the static array, so it stays valid for the whole run and cannot be used to
// change the texts.
std::span<const std::string_view> CodePageChoices() { return kCodePageChoices; }

std::size_t CodePageNumberRowCount() { return kCodePageNumbers.size(); }

void FillCodePageChoice(ChoiceList& box) {
  box.clear();
  for (const std::string_view text : kCodePageChoices) box.items.emplace_back(text);
  // Unlike the command-language code-page fills, this one selects index 0, "Default".
  box.selected = 0;
}

// "Default" and "PC437(USA:Standard Europe)" both give "0". So does any name not in the table, so
// an unknown name sends the same number as "Default".
std::string CodePageNumber(std::string_view name) {
  for (const auto& [rowName, number] : kCodePageNumbers)
    if (rowName == name) return std::to_string(number);
  return "0";
}

std::string CodePageName(std::string_view number) {
  // Matching is on the number's decimal text. "33" finds "WPC775", the first row with 33, ahead of
  // "PC775"; "67" finds "CP790" ahead of "ABICOMP"; "0" finds "Default". Texts such as "033" or "
  // 33" match no row and give "0".
  for (const auto& [rowName, rowNumber] : kCodePageNumbers)
    if (std::to_string(rowNumber) == number) return std::string(rowName);
  return "0";
}

// Returns a new vector on every call, copied in table order. That order is also number order 0 to
// 15, so an index into the vector equals the set's number.
std::vector<std::string> IntlCharsetNames() {
  std::vector<std::string> names;
  for (const auto& [setName, number] : kIntlCharsets) names.emplace_back(setName);
  return names;
}

int IntlCharsetNumber(std::string_view name) {
  // Names must match exactly, including the Roman numeral characters in "Denmark Ⅰ" and "Spain Ⅱ".
  // Any other name returns 0, the same number as "U.S.A.".
  for (const auto& [setName, number] : kIntlCharsets)
    if (setName == name) return number;
  return 0;
}

}  // namespace vorn
