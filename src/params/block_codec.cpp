/*
 * Converts between the dialogs' control values (decimal item indexes or field text) and the bytes
 * of the parameter block, one setting at a time. DecodeBlockValue reads a setting's bytes and
 * returns its control value, flagging bytes that fit no item. EncodeBlockValue writes a control
 * value back into the one, two or field-size bytes that BlockBytesOf reports. Two-byte values are
 * stored low byte first. Speed, heat, code page and pair-id lists go through their item texts
 * rather than the bare index.
 */
#include "params/block_codec.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "models/code_pages.h"

namespace vorn {

namespace {

// The gap voltage is kept as steps of 3.3 V over 4096, so 3.3 V is 4096 steps.
constexpr double kGapReferenceVolts = 3.3;
constexpr double kGapSteps = 4096.0;
constexpr int kDotsPerMillimetre = 8;
// The speed byte of item 0. Decoding subtracts it to get the item index.
constexpr int kLowestSpeed = 2;
// The paper kinds of the A and P layouts, by item index.
constexpr std::array<std::uint8_t, 3> kPaperKindsA{1, 0, 2};     // label, continuous, black mark
constexpr std::array<std::uint8_t, 4> kPaperKindsP{0, 1, 0, 2};  // auto, label, continuous, black mark

// Parses the whole text as a signed integer. A '+' sign, spaces, trailing characters or no digits
// give 0, so an unreadable value encodes as zero.
long long wholeNumber(std::string_view text) {
  long long number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size() ? number : 0;
}

int itemIndex(std::string_view value) { return static_cast<int>(wholeNumber(value)); }

std::uint16_t word(const ParamBlock& block, std::size_t at) {
  return static_cast<std::uint16_t>(block[at] | (block[at + 1] << 8));
}

void putWord(ParamBlock& block, std::size_t at, long long value) {
  block[at] = static_cast<std::uint8_t>(value & 0xFF);
  block[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// The index `index` when the list has such an item, else item 0 out of list.
BlockValue indexOrFirst(long long index, std::size_t count) {
  if (index >= 0 && static_cast<std::size_t>(index) < count) return {std::to_string(index)};
  return {"0", true};
}

// The index of the item whose text is `text`, else item 0 out of list.
BlockValue itemWithText(std::string_view text, BlockItems items) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i] == text) return {std::to_string(i)};
  }
  return {"0", true};
}

// The text of the item at the decimal index `value`, or an empty string when the index is outside
// the items. Callers parsing that empty text get 0.
std::string itemAt(BlockItems items, std::string_view value) {
  const int index = itemIndex(value);
  return index >= 0 && static_cast<std::size_t>(index) < items.size() ? items[static_cast<std::size_t>(index)]
                                                                      : std::string();
}

// Stops at the field's end or at the first byte below 33. A space, a control byte or the zero
// padding written by putText therefore ends the text.
std::string textAt(const ParamBlock& block, BlockPlace place) {
  std::string text;
  for (std::size_t i = place.at; i < place.at + place.size && block[i] >= 33; ++i)
    text.push_back(static_cast<char>(block[i]));
  return text;
}

void putText(ParamBlock& block, BlockPlace place, std::string_view text) {
  for (std::size_t i = 0; i < place.size; ++i) {
    block[place.at + i] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0;
  }
}

// Volts to one decimal, written as a whole number when the decimal is 0.
std::string voltsText(std::uint16_t steps) {
  // Rounds to tenths before formatting: 1241 steps give 9.998 tenths, which rounds to 10, prints
  // as "1.0" and is shown as "1". 0 steps are shown as "0".
  const double tenths = std::round(steps * kGapReferenceVolts / kGapSteps * 10.0);
  std::array<char, 32> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%.1f", tenths / 10.0);
  std::string text(buffer.data());
  if (text.ends_with(".0")) text.resize(text.size() - 2);
  return text;
}

}  // namespace

// Accepts only a text that is wholly a finite decimal number. An empty text, trailing characters,
// an infinity or NaN all return false.
bool ParseVolts(std::string_view text, double& volts) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), volts);
  return !text.empty() && error == std::errc() && end == text.data() + text.size() && std::isfinite(volts);
}

std::size_t BlockBytesOf(BlockEncoding encoding, BlockPlace place) {
  switch (encoding) {
    case BlockEncoding::Length:
    case BlockEncoding::Heat:
    case BlockEncoding::Voltage:
    case BlockEncoding::PaperTypeA:
    case BlockEncoding::PaperTypeP:
      return 2;
    case BlockEncoding::Text:
      return place.size;
    default:
      return 1;
  }
}

BlockValue DecodeBlockValue(const ParamBlock& block, BlockEncoding encoding, BlockPlace place, BlockItems items) {
  const std::uint8_t byte = block[place.at];
  switch (encoding) {
    case BlockEncoding::Index:
    case BlockEncoding::CharSet:
      return indexOrFirst(byte, items.size());
    case BlockEncoding::Switch:
    case BlockEncoding::Check:
      return {byte == 0 ? "0" : "1"};
    case BlockEncoding::Number:
    case BlockEncoding::Octet:
      return {std::to_string(byte)};
    case BlockEncoding::Length:
      return {std::to_string(word(block, place.at) / kDotsPerMillimetre)};
    case BlockEncoding::Speed:
      // A byte of 4 selects item 2. Bytes 0 and 1 give a negative index, which falls back to item
      // 0 out of list.
      return indexOrFirst(static_cast<long long>(byte) - kLowestSpeed, items.size());
    case BlockEncoding::Heat: {
      // A non-zero high byte marks a negative adjustment: bytes 0xF1, 0xFF decode to 241 - 256 =
      // -15, which is matched against an item whose text is "-15".
      const int adjustment = block[place.at + 1] != 0 ? byte - 256 : byte;
      return itemWithText(std::to_string(adjustment), items);
    }
    case BlockEncoding::CodePage:
      return itemWithText(CodePageName(std::to_string(byte)), items);
    case BlockEncoding::Text:
      return {textAt(block, place)};
    case BlockEncoding::PaperTypeA:
      // The byte after holds index + 1, so 0 there is out of list and 3 selects item 2.
      return indexOrFirst(static_cast<long long>(block[place.at + 1]) - 1, items.size());
    case BlockEncoding::PaperTypeP:
      return indexOrFirst(block[place.at + 1], items.size());
    case BlockEncoding::Voltage:
      return {voltsText(word(block, place.at))};
    case BlockEncoding::PairId:
      return itemWithText(std::to_string(byte), items);
  }
  return {"0", true};
}

void EncodeBlockValue(ParamBlock& block, BlockEncoding encoding, BlockPlace place, std::string_view value,
                      BlockItems items) {
  std::uint8_t& byte = block[place.at];
  switch (encoding) {
    case BlockEncoding::Index:
    case BlockEncoding::CharSet:
    case BlockEncoding::Switch:
    case BlockEncoding::Check:
    case BlockEncoding::Number:
    case BlockEncoding::Octet:
      // Only the low 8 bits are kept, so "300" is stored as 44.
      byte = static_cast<std::uint8_t>(wholeNumber(value) & 0xFF);
      return;
    case BlockEncoding::Length:
      // A value of "30" mm is written as 240 dots, bytes 0xF0 0x00.
      putWord(block, place.at, wholeNumber(value) * kDotsPerMillimetre);
      return;
    case BlockEncoding::Speed:
    case BlockEncoding::PairId:
      // Writes the number in the selected item's text, not its index. Decoding a Speed reads item
      // byte - 2, so the two agree when the text of item i is i + 2.
      byte = static_cast<std::uint8_t>(wholeNumber(itemAt(items, value)) & 0xFF);
      return;
    case BlockEncoding::Heat: {
      const long long adjustment = wholeNumber(itemAt(items, value));
      byte = static_cast<std::uint8_t>(adjustment & 0xFF);
      // Item "-15" writes 0xF1 then 0xFF. An index outside the items writes 0, 0.
      block[place.at + 1] = adjustment < 0 ? 0xFF : 0;
      return;
    }
    case BlockEncoding::CodePage:
      byte = static_cast<std::uint8_t>(wholeNumber(CodePageNumber(itemAt(items, value))) & 0xFF);
      return;
    case BlockEncoding::Text:
      putText(block, place, value);
      return;
    case BlockEncoding::PaperTypeA: {
      const auto index = static_cast<std::size_t>(itemIndex(value));
      block[place.at + 1] = static_cast<std::uint8_t>(index + 1);
      // Index 2 writes 3 at the byte after and kind 2 at the byte. An index beyond the table
      // writes kind 0.
      byte = index < kPaperKindsA.size() ? kPaperKindsA[index] : 0;
      return;
    }
    case BlockEncoding::PaperTypeP: {
      const auto index = static_cast<std::size_t>(itemIndex(value));
      block[place.at + 1] = static_cast<std::uint8_t>(index);
      byte = index < kPaperKindsP.size() ? kPaperKindsP[index] : 0;
      return;
    }
    case BlockEncoding::Voltage: {
      double volts = 0;
      if (!ParseVolts(value, volts)) volts = 0;
      // An unparseable value is written as 0 steps. "3.3" gives 4096 steps, bytes 0x00 0x10.
      putWord(block, place.at, std::lround(volts * kGapSteps / kGapReferenceVolts));
      return;
    }
  }
}

}  // namespace vorn
