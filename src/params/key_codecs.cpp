/*
 * Converts between what a key stores and what a dialog control shows, without touching the port:
 * stop positions, the Rowan paper-type order, the simple-pairing byte, whole-number parsing and
 * the Rowan speed range. The form code calls these on every read and write.
 */
#include "params/key_codecs.h"

#include <array>
#include <charconv>

#include "core/text_helpers.h"
#include "models/product_data.h"

namespace vorn {

namespace {

constexpr int kDotsPerMillimetre = 8;
constexpr int kAlderLargestShown = 99;
constexpr int kAlderWrapValue = 65535;

// Item of the Rowan paper-type list for each printer value, and back.
constexpr std::array<int, 3> kRowanPaperItemOfValue = {0, 2, 1};

}  // namespace

// 5 mm gives 5 * 8 = 40 dots.
std::int16_t RowanStopToDots(int millimetres) { return static_cast<std::int16_t>(millimetres * kDotsPerMillimetre); }

// Integer division truncates toward zero: 43 dots read as 5 mm, and -43 as -5.
int RowanStopFromDots(std::int16_t dots) { return dots / kDotsPerMillimetre; }

std::int16_t AlderStopToWord(int millimetres, bool plainForm) {
  // Only negatives shift: -1 goes out as -2 and -3 as -4, while 0 and positive values pass
  // unchanged.
  if (!plainForm && millimetres < 0) return static_cast<std::int16_t>(millimetres - 1);
  return static_cast<std::int16_t>(millimetres);
}

int AlderStopFromWord(std::int16_t value, bool plainForm) {
  // A value of 99 or less, every negative one included, is shown as it is; the subtraction applies
  // only from 100 upward.
  if (plainForm || value <= kAlderLargestShown) return value;
  return value - kAlderWrapValue;
}

int RowanPaperTypeItem(int value) {
  // Values outside 0..2 give -1. Value 1 (black mark) gives item 2.
  if (value < 0 || value >= static_cast<int>(kRowanPaperItemOfValue.size())) return -1;
  return kRowanPaperItemOfValue[static_cast<std::size_t>(value)];
}

std::optional<std::uint8_t> RowanPaperTypeValue(int item) {
  // Inverse lookup by scanning the table: item 2 gives value 1, and -1 or any other item gives
  // nothing.
  for (std::size_t value = 0; value < kRowanPaperItemOfValue.size(); ++value) {
    if (kRowanPaperItemOfValue[value] == item) return static_cast<std::uint8_t>(value);
  }
  return std::nullopt;
}

bool SimplePairingChecked(std::uint8_t value) { return value == 0; }

std::uint8_t SimplePairingByte(bool checked) { return checked ? 0 : 1; }

std::optional<int> WholeNumber(std::string_view text) {
  // std::from_chars does not skip blanks, so callers trim before calling.
  if (text.empty() || text.front() == '+') return std::nullopt;
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // An overflowing number sets result_out_of_range. Trailing characters, as in "12a", leave end
  // short of the text's end. Either gives nothing.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

RowanSpeedRange RowanSpeedRangeFromLists(std::string_view prtBasName, std::string_view prtDefName) {
  RowanSpeedRange range;
  // A match in any of these lists lowers the minimum to 2; otherwise it stays at 4.
  if (InList(prtBasName, kRowanModelsFromSpeed2) || InList(prtBasName, kRowanNamesFromSpeed2) ||
      InList(prtDefName, kRowanNamesFromSpeed2)) {
    range.minimum = 2;
  }
  if (InList(prtBasName, kRowanNamesUpToSpeed6) || InList(prtDefName, kRowanNamesUpToSpeed6)) {
    range.maximum = 6;
    range.maximumDecided = true;
  }
  // Applied after the 6 lists, so a listed name that is in both gets 5.
  if (InList(prtDefName, kRowanNamesUpToSpeed5)) {
    range.maximum = 5;
    range.maximumDecided = true;
  }
  // The model's list counts only when no name list decided, so a name in the 6 list keeps 6 even
  // for a model in the 5 list.
  if (!range.maximumDecided && InList(prtBasName, kRowanModelsUpToSpeed5)) {
    range.maximum = 5;
    range.maximumDecided = true;
  }
  return range;
}

std::optional<RowanSpeedRange> RowanSpeedRangeFromPrinter(std::string_view maxSpeed, std::string_view minSpeed) {
  const auto maximum = WholeNumber(maxSpeed);
  const auto minimum = WholeNumber(minSpeed);
  // Both answers must parse. A maximum of "3" with a minimum of "4" is refused, and the caller
  // keeps the lists' range.
  if (!maximum || !minimum || *maximum < *minimum) return std::nullopt;
  return RowanSpeedRange{*minimum, *maximum, true};
}

}  // namespace vorn
