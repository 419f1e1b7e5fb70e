#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "protocol/key_channel.h"

namespace vorn {

// What kind of control shows a setting.
enum class SettingKind { ListIndex, Radio, Check, Text, Number };

// How a numbered key's value travels in its records.
enum class KeyForm {
  Byte,  // one byte
  Word,  // 16 bits, low byte first, signed
  Text,  // a text cut or padded with 00 bytes to the record's length
};

// How a key's value becomes the control's value and back.
enum class KeyEncoding {
  ItemText,        // the list item whose text is the number; the item's text is written
  ItemIndex,       // the list index plus `indexBase` is the number
  RowanPaperType,  // see RowanPaperTypeItem
  Pairs,           // the value is an id of the setting's pair list, the control shows its text
  RowanStop,       // millimetres in the field, dots in the key
  AlderStop,       // see AlderStopToWord
  AlderStopPlain,  // the number as it is
  SimplePairing,   // see SimplePairingChecked
  Text,            // the text itself (written trimmed)
  Number,          // the number as decimal text
};

// The zone byte (offset 15) of a record: 1, or the run modes' KeyRecordMode
// (0 in factory mode).
enum class KeyZone { One, RecordMode };

// One setting of a numeric-key family: the control that shows it (its name is
// the setting's name), the key that holds it, and how its records look.
struct KeySetting {
  std::string_view name;
  SettingKind kind;
  std::uint16_t key;
  KeyForm form;
  KeyEncoding encoding;
  KeyZone readZone;
  KeyZone writeZone;
  // Text keys: the length asked for, and the length written.
  std::uint8_t readLength = 0;
  std::uint8_t writeLength = 0;
  // Optional settings: the catalogue key of their caption in the read and
  // write messages; their failure does not stop the others. Empty for the
  // main settings.
  std::string_view captionKey = {};
  // Number fields: the limits, both included. Index lists: the number of the
  // first item.
  int minimum = 0;
  int maximum = 0;
  int indexBase = 0;
};

// The values of a family's controls by setting name: the selected item's text
// of a list, "1" or "0" for a check box, the text of an edit field.
using SettingValues = std::map<std::string, std::string, std::less<>>;

// A key's value as read or to be written.
using KeyValue = std::variant<std::uint8_t, std::int16_t, std::string>;

// How one record read ended.
enum class KeyReadStatus {
  Read,
  // The port did not open; the channel has shown the error box.
  OpenFailed,
  // The exchange failed, or no answer arrived.
  Failed,
};

struct KeyRead {
  KeyReadStatus status = KeyReadStatus::Failed;
  KeyValue value;
};

// The zone byte of a record under the run modes.
std::uint8_t ZoneByte(KeyZone zone, const KeyChannel& channel);

// Reads the setting's key: a byte or a word opens and closes the port around
// its record, a text is asked on the port already open.
[[nodiscard]] KeyRead ReadKeySetting(KeyChannel& channel, const KeySetting& setting);
// Writes the value on the port already open: 0, or -1 when the write failed.
[[nodiscard]] int WriteKeySetting(KeyChannel& channel, const KeySetting& setting, const KeyValue& value);

}  // namespace vorn
