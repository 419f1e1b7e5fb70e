#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vorn {

// How the numeric-key families turn a key's value into what a control shows
// and back. The printer stores these values as given; the conversions are the
// dialogs' own.

// Rowan keeps the stop position in dots (8 to the millimetre); the field is
// in millimetres and a read drops the remainder.
std::int16_t RowanStopToDots(int millimetres);
int RowanStopFromDots(std::int16_t dots);

// Alder's stop position. Models that take the plain form send and show the
// number as it is. The others send a negative number one lower (-1 as -2)
// and show a value of 100 or more as the value - 65535.
std::int16_t AlderStopToWord(int millimetres, bool plainForm);
int AlderStopFromWord(std::int16_t value, bool plainForm);

// Rowan's paper-type list holds label, receipt, black mark while the printer
// numbers them 0 label, 1 black mark, 2 receipt. The item of a value (-1 for
// a value the list lacks) and the value of an item (nothing for no item).
int RowanPaperTypeItem(int value);
std::optional<std::uint8_t> RowanPaperTypeValue(int item);

// The simple-pairing check box is checked when the printer's byte is 0; it
// sends 0 when checked and 1 when not.
bool SimplePairingChecked(std::uint8_t value);
std::uint8_t SimplePairingByte(bool checked);

// The whole number a text holds (an optional "-" and digits, nothing else);
// nothing for any other text or one beyond int.
std::optional<int> WholeNumber(std::string_view text);

// The speed range the Rowan dialog offers.
struct RowanSpeedRange {
  int minimum = 4;
  int maximum = 7;
  // False while the maximum is still the start value: the list then keeps
  // "4".."7" whatever the minimum.
  bool maximumDecided = false;
};

// What the compiled-in model lists decide for the model (`PrtBasName`) and the
// listed name (`PrtDefName`).
RowanSpeedRange RowanSpeedRangeFromLists(std::string_view prtBasName, std::string_view prtDefName);

// The printer's own range: both answers whole numbers and the maximum not
// below the minimum; otherwise nothing, and the lists' range stays.
std::optional<RowanSpeedRange> RowanSpeedRangeFromPrinter(std::string_view maxSpeed, std::string_view minSpeed);

}  // namespace vorn
