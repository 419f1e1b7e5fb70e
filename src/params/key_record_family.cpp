#include "params/key_record_family.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "core/bytes.h"
#include "params/key_codecs.h"
#include "protocol/key_commands.h"
#include "protocol/key_records.h"

namespace vorn {

namespace {

// How one record read ended.
enum class ReadStatus { Read, OpenFailed, Failed };

std::uint8_t zone(bool usesRecordMode, const KeyChannel& channel) {
  return usesRecordMode ? channel.modes().KeyRecordMode : std::uint8_t{1};
}

// A count of 0 with the port not open is the open failure KeyOpen reported;
// no byte at all is a missing answer.
ReadStatus statusOf(int count, KeyChannel& channel) {
  if (count > 0) return ReadStatus::Read;
  if (count == 0 && !PortOpened(channel.selected().LastPortError)) return ReadStatus::OpenFailed;
  return ReadStatus::Failed;
}

// Byte and word keys open and close the port around their record; a text is
// asked on the port already open.
std::pair<ReadStatus, KeyValue> readRecord(KeyChannel& channel, const KeyRecordSpec& record) {
  const std::uint8_t mode = zone(record.readUsesRecordMode, channel);
  switch (record.encoding) {
    case KeyEncoding::Byte: {
      std::uint8_t value = 0;
      const int count = KeyGetByte(channel, mode, record.key, value);
      return {statusOf(count, channel), value};
    }
    case KeyEncoding::Word:
    case KeyEncoding::SignedWord: {
      std::int16_t value = 0;
      const int count = KeyGetWord(channel, mode, record.key, value);
      return {statusOf(count, channel), value};
    }
    case KeyEncoding::Text: {
      std::string answer = KeyGetText(channel, mode, record.key, record.readLength);
      const bool failed = channel.selected().LastPortError != kPrtOk;
      return {failed ? ReadStatus::Failed : ReadStatus::Read, std::move(answer)};
    }
  }
  return {ReadStatus::Failed, std::uint8_t{0}};
}

// A value built in its place: a KeyValue moved into an optional makes GCC
// think the text alternative may be read uninitialised.
template <typename T>
std::optional<KeyValue> someValue(T value) {
  return std::optional<KeyValue>(std::in_place, std::in_place_type<T>, std::move(value));
}

std::optional<int> numberOf(const KeyValue& value) {
  if (const auto* byte = std::get_if<std::uint8_t>(&value)) return *byte;
  if (const auto* word = std::get_if<std::int16_t>(&value)) return *word;
  return std::nullopt;
}

// The number in the record's form; nothing when the form cannot carry it.
std::optional<KeyValue> inForm(const KeyRecordSpec& record, long long number) {
  switch (record.encoding) {
    case KeyEncoding::Byte:
      if (number < 0 || number > std::numeric_limits<std::uint8_t>::max()) return std::nullopt;
      return someValue(static_cast<std::uint8_t>(number));
    case KeyEncoding::Word:
      if (number < 0 || number > std::numeric_limits<std::uint16_t>::max()) return std::nullopt;
      return someValue(static_cast<std::int16_t>(static_cast<std::uint16_t>(number)));
    case KeyEncoding::SignedWord:
      if (number < std::numeric_limits<std::int16_t>::min() || number > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
      return someValue(static_cast<std::int16_t>(number));
    case KeyEncoding::Text:
      break;
  }
  return std::nullopt;
}

int indexOfText(const SettingSpec& spec, std::string_view text) {
  const auto at = std::find(spec.items.begin(), spec.items.end(), text);
  return at == spec.items.end() ? -1 : static_cast<int>(at - spec.items.begin());
}

bool isList(const SettingSpec& spec) { return spec.kind == SettingKind::ListIndex || spec.kind == SettingKind::Radio; }

}  // namespace

ActionResult DoKeyAction(KeyChannel& channel, std::string_view action) {
  if (!channel.KeyOpen()) return ActionResult::OpenFailed;
  const bool failed = KeyDoEx(channel, action, false);
  channel.KeyClose();
  return failed ? ActionResult::SendFailed : ActionResult::Done;
}

KeyRecordFamily::KeyRecordFamily(const FamilyContext& context) : context_(context) {}

SettingSpec& KeyRecordFamily::add(SettingSpec spec, KeyValueCodec codec, std::string optionalCaptionKey) {
  spec.exchange = SettingExchange::KeyRecord;
  const bool textLike = spec.kind == SettingKind::Text || spec.kind == SettingKind::Number;
  values_.set(spec.control, textLike ? "" : "0");
  controls_[spec.control] = KeyControl{codec, 0, {}, std::move(optionalCaptionKey)};
  specs_.push_back(std::move(spec));
  return specs_.back();
}

void KeyRecordFamily::setPairs(std::string_view control, PairList pairs) {
  SettingSpec& spec = *findSpec(control);
  spec.items.clear();
  for (const ChoicePair& pair : pairs) spec.items.push_back(pair.text);
  spec.itemsAreTextKeys = false;
  controls_[std::string(control)].pairs = std::move(pairs);
}

bool KeyRecordFamily::exchanged(std::string_view control) const {
  const SettingSpec* spec = find(control);
  return spec && spec->exchanged;
}

bool KeyRecordFamily::optional(std::string_view control) const {
  return !this->control(control).optionalCaptionKey.empty();
}

const KeyRecordFamily::KeyControl& KeyRecordFamily::control(std::string_view name) const {
  return controls_.find(name)->second;
}

bool KeyRecordFamily::drainAndLog(KeyChannel& channel) {
  Bytes drained;
  if (!KeyDrain(channel, &drained)) return false;
  debugLog_("Drain:" + BytesToHex(drained));
  return true;
}

void KeyRecordFamily::readKeys(KeyChannel& channel, const std::vector<std::string_view>& order, ReadReport& report) {
  for (const std::string_view name : order) {
    const SettingSpec& spec = *find(name);
    if (!spec.exchanged) continue;
    const auto [status, value] = readRecord(channel, spec.record);
    if (status == ReadStatus::OpenFailed) {
      report.failed = true;
      break;
    }
    if (status == ReadStatus::Failed) {
      if (optional(name)) {
        report.messages.push_back(OptionalReadFailedMessage(context_.langText, text(control(name).optionalCaptionKey)));
        continue;
      }
      report.failed = true;
      report.messages.push_back(ReadDataFailedMessage(context_.langText));
      break;
    }
    if (const auto shown = toControl(spec, value)) {
      values_.set(name, *shown);
    } else if (isList(spec)) {
      report.outOfList.push_back(std::string(name));
    }
  }
  channel.KeyClose();
}

std::optional<std::string> KeyRecordFamily::toControl(const SettingSpec& spec, const KeyValue& value) const {
  const KeyControl& key = control(spec.control);
  if (key.codec == KeyValueCodec::Text) {
    if (const auto* answer = std::get_if<std::string>(&value)) return *answer;
    return std::nullopt;
  }
  const auto number = numberOf(value);
  if (!number) return std::nullopt;
  const auto item = [&](int index) -> std::optional<std::string> {
    if (index < 0 || index >= static_cast<int>(spec.items.size())) return std::nullopt;
    return std::to_string(index);
  };
  switch (key.codec) {
    case KeyValueCodec::ItemText:
      return item(indexOfText(spec, std::to_string(*number)));
    case KeyValueCodec::ItemIndex:
      return item(*number - key.indexBase);
    case KeyValueCodec::RowanPaperType:
      return item(RowanPaperTypeItem(*number));
    case KeyValueCodec::Pairs: {
      const auto at = std::find_if(key.pairs.begin(), key.pairs.end(),
                                   [&](const ChoicePair& pair) { return pair.id == std::to_string(*number); });
      return item(at == key.pairs.end() ? -1 : static_cast<int>(at - key.pairs.begin()));
    }
    case KeyValueCodec::RowanStop:
      return std::to_string(RowanStopFromDots(static_cast<std::int16_t>(*number)));
    case KeyValueCodec::AlderStop:
      return std::to_string(AlderStopFromWord(static_cast<std::int16_t>(*number), false));
    case KeyValueCodec::AlderStopPlain:
      return std::to_string(AlderStopFromWord(static_cast<std::int16_t>(*number), true));
    case KeyValueCodec::SimplePairing:
      return SimplePairingChecked(static_cast<std::uint8_t>(*number)) ? "1" : "0";
    case KeyValueCodec::Number:
      return std::to_string(*number);
    case KeyValueCodec::Text:
      break;
  }
  return std::nullopt;
}

std::optional<KeyValue> KeyRecordFamily::fromControl(const SettingSpec& spec) const {
  const KeyControl& key = control(spec.control);
  const std::string& value = values_.text(spec.control);
  if (CheckSettingValue(spec, spec.kind == SettingKind::Number ? TrimText(value) : value)) return std::nullopt;
  if (key.codec == KeyValueCodec::Text) return someValue(std::string(TrimText(value)));
  const auto number = WholeNumber(TrimText(value));
  if (!number) return std::nullopt;
  const auto index = static_cast<std::size_t>(*number);
  switch (key.codec) {
    case KeyValueCodec::ItemText: {
      const auto itemNumber = WholeNumber(spec.items[index]);
      if (!itemNumber) return std::nullopt;
      return inForm(spec.record, *itemNumber);
    }
    case KeyValueCodec::ItemIndex:
      return inForm(spec.record, *number + key.indexBase);
    case KeyValueCodec::RowanPaperType: {
      const auto paperType = RowanPaperTypeValue(*number);
      if (!paperType) return std::nullopt;
      return someValue(*paperType);
    }
    case KeyValueCodec::Pairs: {
      if (index >= key.pairs.size()) return std::nullopt;
      const auto id = WholeNumber(key.pairs[index].id);
      if (!id) return std::nullopt;
      return inForm(spec.record, *id);
    }
    case KeyValueCodec::RowanStop:
      return someValue(RowanStopToDots(*number));
    case KeyValueCodec::AlderStop:
    case KeyValueCodec::AlderStopPlain:
      return someValue(AlderStopToWord(*number, key.codec == KeyValueCodec::AlderStopPlain));
    case KeyValueCodec::SimplePairing:
      return someValue(SimplePairingByte(*number == 1));
    case KeyValueCodec::Number:
      return inForm(spec.record, *number);
    case KeyValueCodec::Text:
      break;
  }
  return std::nullopt;
}

std::optional<SettingProblem> KeyRecordFamily::firstUnfitValue() const {
  for (const SettingSpec& spec : specs_) {
    if (!spec.exchanged) continue;
    const std::string& value = values_.text(spec.control);
    if (auto problem = CheckSettingValue(spec, spec.kind == SettingKind::Number ? TrimText(value) : value)) {
      return problem;
    }
    if (!fromControl(spec)) return SettingProblem{SettingProblemKind::OutsideLimits, spec.control, value};
  }
  return std::nullopt;
}

int KeyRecordFamily::writeKey(KeyChannel& channel, const SettingSpec& spec) const {
  const KeyValue value = *fromControl(spec);
  const std::uint8_t mode = zone(spec.record.usesRecordMode, channel);
  if (const auto* byte = std::get_if<std::uint8_t>(&value)) return KeySetByte(channel, mode, spec.record.key, *byte);
  if (const auto* word = std::get_if<std::int16_t>(&value)) return KeySetWord(channel, mode, spec.record.key, *word);
  return KeySetBytes(channel, mode, spec.record.key, std::get<std::string>(value), spec.record.writeLength,
                     spec.record.lower);
}

ParaMessage KeyRecordFamily::optionalWriteMessage(std::string_view control) const {
  return OptionalWriteFailedMessage(context_.langText, text(this->control(control).optionalCaptionKey));
}

}  // namespace vorn
