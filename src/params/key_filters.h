#pragma once

#include <optional>

namespace vorn {

// The key filters of the parameter dialogs' edit fields, attached to the
// key-press event. Control keys arrive as their character codes: backspace 8,
// enter 13, character 127.
enum class KeyFilter {
  // `CheckImportNumber`: backspace, enter, "0"-"9", 127.
  Number,
  // The signed `CheckImportNumber` of dialogs with negative fields: as Number and "-".
  SignedNumber,
  // `CheckImportBTN` (Bluetooth name): backspace, enter, 33 to 127 (printable ASCII without space).
  BluetoothName,
  // `CheckImportBTP` (Bluetooth password): backspace, enter, "0"-"9", 127.
  BluetoothPassword,
  // RFID data to write: backspace, "0"-"9", "A"-"Z", "a"-"z" (turned into capitals).
  RfidData,
  // RFID read length: backspace, "0"-"9".
  RfidLength,
};

inline constexpr char32_t kKeyBackspace = 8;
inline constexpr char32_t kKeyEnter = 13;
inline constexpr char32_t kKeyCharacter127 = 127;

// The key the edit receives for `key`: the key itself (RFID data: "a"-"z" as
// capitals), or nothing when the filter drops it.
std::optional<char32_t> FilterKey(KeyFilter filter, char32_t key);

}  // namespace vorn
