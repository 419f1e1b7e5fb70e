/*
 * Checks which keystrokes each dialog input filter lets through and what it turns them into. It
 * runs every code from 0 to 255, plus three wide characters, through a filter and compares the
 * joined output with an exact expected string.
 */
#include "params/key_filters.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vorn {
namespace {

// Every key from 0 to 255 and a few beyond, with what each filter lets through.
std::u32string passed(KeyFilter filter) {
  std::u32string keys;
  for (char32_t key = 0; key < 256; ++key) {
    if (auto accepted = FilterKey(filter, key)) keys += *accepted;
  }
  // No filter passes any of these wide characters, so none of them appears in an expected string.
  for (char32_t key : {U'标', U'Ⅱ', U'０'}) {
    if (auto accepted = FilterKey(filter, key)) keys += *accepted;
  }
  return keys;
}

std::u32string printableWithoutSpace() {
  std::u32string keys;
  // Running 33 to 127 takes in DEL as well as the visible characters but leaves out the space at
  // 32.
  for (char32_t key = 33; key <= 127; ++key) keys += key;
  return keys;
}

TEST(KeyFilters, EachFilterLetsThroughExactlyItsKeys) {
  struct Case {
    KeyFilter filter;
    const char* name;
    std::u32string keys;
  };
  // RFID data has no carriage return, and its string lists A to Z twice because small letters come
  // out as capitals after the real capitals in code order.
  const Case cases[] = {
      {KeyFilter::Number, "number", U"\b\r0123456789\x7f"},
      {KeyFilter::SignedNumber, "signed number", U"\b\r-0123456789\x7f"},
      {KeyFilter::BluetoothPassword, "Bluetooth password", U"\b\r0123456789\x7f"},
      {KeyFilter::BluetoothName, "Bluetooth name", U"\b\r" + printableWithoutSpace()},
      {KeyFilter::RfidData, "RFID data", U"\b0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ"},
      {KeyFilter::RfidLength, "RFID length", U"\b0123456789"},
  };
  for (const Case& c : cases) EXPECT_EQ(passed(c.filter), c.keys) << c.name;
}

TEST(KeyFilters, RfidDataTurnsSmallLettersIntoCapitals) {
  EXPECT_EQ(FilterKey(KeyFilter::RfidData, U'a'), std::optional<char32_t>(U'A'));
  EXPECT_EQ(FilterKey(KeyFilter::RfidData, U'z'), std::optional<char32_t>(U'Z'));
  EXPECT_EQ(FilterKey(KeyFilter::RfidData, U'Q'), std::optional<char32_t>(U'Q'));
  EXPECT_EQ(FilterKey(KeyFilter::BluetoothName, U'a'), std::optional<char32_t>(U'a'));
}

}  // namespace
}  // namespace vorn
