/*
 * Decides for each key press whether an edit field keeps the key, by filter kind. Only RFID data
 * changes the key it keeps, raising small letters to capitals.
 */
#include "params/key_filters.h"

namespace vorn {

namespace {

bool isDigit(char32_t key) { return key >= U'0' && key <= U'9'; }
bool isSmallLetter(char32_t key) { return key >= U'a' && key <= U'z'; }
bool isCapital(char32_t key) { return key >= U'A' && key <= U'Z'; }

bool accepts(KeyFilter filter, char32_t key) {
  switch (filter) {
    case KeyFilter::Number:
    case KeyFilter::BluetoothPassword:
      // Number and BluetoothPassword share one rule. 127 passes though it is not a digit.
      return key == kKeyBackspace || key == kKeyEnter || isDigit(key) || key == kKeyCharacter127;
    case KeyFilter::SignedNumber:
      // SignedNumber reuses the Number rule and adds '-', with no check of where in the field the
      // '-' lands.
      return accepts(KeyFilter::Number, key) || key == U'-';
    case KeyFilter::BluetoothName:
      // 33 to 127 leaves out space (32) and every control key except backspace and enter.
      return key == kKeyBackspace || key == kKeyEnter || (key >= 33 && key <= kKeyCharacter127);
    case KeyFilter::RfidData:
      return key == kKeyBackspace || isDigit(key) || isCapital(key) || isSmallLetter(key);
    case KeyFilter::RfidLength:
      return key == kKeyBackspace || isDigit(key);
  }
  return false;
}

}  // namespace

std::optional<char32_t> FilterKey(KeyFilter filter, char32_t key) {
  if (!accepts(filter, key)) return std::nullopt;
  // Small letters shift by their distance from 'a': 'c' (99) becomes 'C' (67).
  if (filter == KeyFilter::RfidData && isSmallLetter(key)) return key - U'a' + U'A';
  return key;
}

}  // namespace vorn
