/*
 * Reads and writes one numeric-key setting as a record. The zone byte comes from the setting's
 * read or write zone, and the record call comes from its form. ReadKeySetting turns the low-level
 * count or port error into a KeyReadStatus, and WriteKeySetting picks the set call from whichever
 * alternative the value holds.
 */
#include "params/key_settings.h"

#include "protocol/key_records.h"

namespace vorn {

namespace {

// A count of 0 with the port not open is the open failure KeyOpen reported.
KeyReadStatus statusOf(int count, KeyChannel& channel) {
  if (count > 0) return KeyReadStatus::Read;
  if (count == 0 && !PortOpened(channel.selected().LastPortError)) return KeyReadStatus::OpenFailed;
  // Any other count, such as a negative one or 0 on a port that did open, is a failed exchange.
  return KeyReadStatus::Failed;
}

}  // namespace

std::uint8_t ZoneByte(KeyZone zone, const KeyChannel& channel) {
  // The record mode is read from the channel at every call, so a change of run modes between
  // records takes effect at once.
  return zone == KeyZone::RecordMode ? channel.modes().KeyRecordMode : std::uint8_t{1};
}

KeyRead ReadKeySetting(KeyChannel& channel, const KeySetting& setting) {
  const std::uint8_t zone = ZoneByte(setting.readZone, channel);
  switch (setting.form) {
    case KeyForm::Byte: {
      std::uint8_t value = 0;
      const int count = KeyGetByte(channel, zone, setting.key, value);
      return {statusOf(count, channel), value};
    }
    case KeyForm::Word: {
      std::int16_t value = 0;
      const int count = KeyGetWord(channel, zone, setting.key, value);
      return {statusOf(count, channel), value};
    }
    case KeyForm::Text: {
      std::string text = KeyGetText(channel, zone, setting.key, setting.readLength);
      // Text reads give no count, so the port's last error alone decides the status; the text read
      // is returned even when failed.
      const bool failed = channel.selected().LastPortError != kPrtOk;
      return {failed ? KeyReadStatus::Failed : KeyReadStatus::Read, std::move(text)};
    }
  }
  // Only a form outside the three cases ends here, and a default KeyRead carries Failed.
  return {};
}

int WriteKeySetting(KeyChannel& channel, const KeySetting& setting, const KeyValue& value) {
  const std::uint8_t zone = ZoneByte(setting.writeZone, channel);
  if (const auto* byte = std::get_if<std::uint8_t>(&value)) return KeySetByte(channel, zone, setting.key, *byte);
  if (const auto* word = std::get_if<std::int16_t>(&value)) return KeySetWord(channel, zone, setting.key, *word);
  // Neither byte nor word leaves the string alternative; it is sent at the setting's writeLength.
  return KeySetBytes(channel, zone, setting.key, std::get<std::string>(value), setting.writeLength, false);
}

}  // namespace vorn
