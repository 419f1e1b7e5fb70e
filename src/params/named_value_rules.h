#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

// The value rules of the named-value printers (Oak and Maple dialogs): how a
// list index becomes the word the printer exchanges and back, and how the few
// values that are not plain words are shown.

// The words of a list or radio group by item index, and how a word read from
// the printer selects an item: the words of `readAs` select their index, any
// other word `otherIndex`.
struct WordTable {
  std::vector<std::string_view> words;
  std::vector<std::pair<std::string_view, int>> readAs;
  int otherIndex = 0;
};

// The item a word read from the printer selects, and whether the word is one
// of the table's own.
struct WordReading {
  int index = 0;
  bool known = false;

  bool operator==(const WordReading&) const = default;
};

WordReading ReadWord(const WordTable& table, std::string_view word);
// The word of an item; empty for an index outside the table.
std::string WordOfIndex(const WordTable& table, int index);

// The tables of the controls (Oak and Maple differ in two of them).
const WordTable& PaperTypeWords();        // cmbJudgePaperMode: gap, black mark, continuous
const WordTable& DhcpWords();             // cmbDHCP: on, off
const WordTable& PrintModeWords();        // cmbPrintMode: tear, peel, cutter
const WordTable& SensorWords();           // RadioGroup1: reflective, transmissive
const WordTable& OffOnWords();            // gpbPrintType, gpbReprintWhenError: off, on
const WordTable& OakAutoPositionWords();  // gpbAutoPosition: none, calibation, learn
const WordTable& MapleAutoPositionWords();
const WordTable& OakCoverCloseWords();  // g5: off, on, learn
const WordTable& MapleCoverCloseWords();

// The name of the cover-close setting for a "version" answer: "platenin_locat"
// when its first 4 characters are "1.00", otherwise "platenin_enter_pause"
// (both with their quotes).
std::string_view CoverCloseName(std::string_view version);

// The Bluetooth name as shown: a name of at least 6 characters whose fifth
// character from the end is "-" loses its last 5 characters (the printer adds
// "-" and four characters of its address).
std::string ShortenBluetoothName(std::string_view name);

// The four fields of an address answer: an answer longer than 6 characters
// split at its points; nothing when it does not give four parts.
std::optional<std::array<std::string, 4>> SplitAddress(std::string_view answer);
// The value sent for four address fields: f1 "." f2 "." f3 "." f4 "." (a point
// after the last); nothing when a field is empty after trimming.
std::optional<std::string> JoinAddress(const std::array<std::string, 4>& fields);

// Millimetres and dots at the printer's "dpi" answer: "300" is 11.8 dots per
// millimetre, "600" 23.6 (both rounded to the nearest whole number, ties to
// even), anything else 8 (to millimetres dropping the remainder).
long long MillimetresToDots(std::string_view dpi, long long millimetres);
long long DotsToMillimetres(std::string_view dpi, long long dots);

// The code a code-page item stands for: the text between its first "(" and
// its last character ("Latin1(8859-1)" gives "8859-1").
std::string CodePageOfItem(std::string_view item);

}  // namespace vorn
