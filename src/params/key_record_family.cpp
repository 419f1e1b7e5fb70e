/*
 * Holds a family of settings exchanged as key records. Each setting is registered with add(),
 * which stores its codec, its optional caption key and a starting value. The family then reads
 * records in a given order into its value table, checks and converts those values back into
 * records, and writes them one at a time. Between record and control the list codecs pass through
 * positions: a list or radio setting holds the index of its item as decimal text, not the item
 * itself. Reads gather their messages and out-of-list names into a ReadReport instead of showing
 * them.
 */
#include "params/key_record_family.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "core/bytes.h"
#include "models/choice_model_lists.h"
#include "models/option_lists.h"
#include "models/product_data.h"
#include "params/key_codecs.h"
#include "protocol/key_commands.h"
#include "protocol/key_records.h"

namespace vorn {

namespace {

// How one record read ended.
enum class ReadStatus { Read, OpenFailed, Failed };

std::uint8_t zone(bool usesRecordMode, const KeyChannel& channel) {
  // Records that use the record mode go to the channel's current KeyRecordMode; the others always
  // use mode 1.
  return usesRecordMode ? channel.modes().KeyRecordMode : std::uint8_t{1};
}

// A count of 0 with the port not open is the open failure KeyOpen reported;
// no byte at all is a missing answer.
ReadStatus statusOf(int count, KeyChannel& channel) {
  if (count > 0) return ReadStatus::Read;
  // The port error decides between an open failure and a missing answer. A negative count is
  // always a failure.
  if (count == 0 && !PortOpened(channel.selected().LastPortError)) return ReadStatus::OpenFailed;
  return ReadStatus::Failed;
}

// Byte and word keys open and close the port around their record; a text is
// asked on the port already open.
std::pair<ReadStatus, KeyValue> readRecord(KeyChannel& channel, const KeyRecordSpec& record) {
  // The read follows readUsesRecordMode, which can differ from the usesRecordMode that writes
  // follow.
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
      // A text read has no count, so only the channel's last port error decides success. The
      // answer is returned even when the read failed.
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
      // Byte carries 0..255.
      if (number < 0 || number > std::numeric_limits<std::uint8_t>::max()) return std::nullopt;
      return someValue(static_cast<std::uint8_t>(number));
    case KeyEncoding::Word:
      // Word carries 0..65535 as its 16 bits, so 65535 goes out as int16 -1; negatives are
      // refused.
      if (number < 0 || number > std::numeric_limits<std::uint16_t>::max()) return std::nullopt;
      return someValue(static_cast<std::int16_t>(static_cast<std::uint16_t>(number)));
    case KeyEncoding::SignedWord:
      // SignedWord carries -32768..32767 unchanged.
      if (number < std::numeric_limits<std::int16_t>::min() || number > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
      return someValue(static_cast<std::int16_t>(number));
    case KeyEncoding::Text:
      break;
  }
  return std::nullopt;
}

int indexOfText(const SettingSpec& setting, std::string_view text) {
  const auto at = std::find(setting.items.begin(), setting.items.end(), text);
  return at == setting.items.end() ? -1 : static_cast<int>(at - setting.items.begin());
}

bool isList(const SettingSpec& setting) {
  // Only list-index and radio settings are reported as out of their list when a read value has no
  // item.
  return setting.kind == SettingKind::ListIndex || setting.kind == SettingKind::Radio;
}

}  // namespace

ActionResult DoKeyAction(KeyChannel& channel, std::string_view action) {
  // An open failure returns before any send, and the port is not closed on that path.
  if (!channel.KeyOpen()) return ActionResult::OpenFailed;
  const bool failed = KeyDoEx(channel, action, false);
  channel.KeyClose();
  return failed ? ActionResult::SendFailed : ActionResult::Done;
}

KeyRecordFamily::KeyRecordFamily(const FamilyContext& context, std::string_view dialog)
    : context_(context), dialog_(dialog) {}

SettingSpec KeySetting(const char* control, SettingKind kind, const char* caption, std::uint16_t key,
                       KeyEncoding encoding, bool setWithRecordMode, bool getWithRecordMode) {
  // Only control, kind and caption are set on the setting, and key, encoding and the two mode
  // flags on the record; every other member takes its default.
  SettingSpec setting{.control = control, .kind = kind, .captionKey = caption};
  setting.record = {
      .key = key, .encoding = encoding, .usesRecordMode = setWithRecordMode, .readUsesRecordMode = getWithRecordMode};
  return setting;
}

// The items as a plain vector of decimal texts, "4".."7" for (4, 7); none when first is above
// last.
std::vector<std::string> NumberItems(int first, int last) {
  std::vector<std::string> items;
  for (int number = first; number <= last; ++number) items.push_back(std::to_string(number));
  return items;
}

SettingSpec& KeyRecordFamily::add(SettingSpec setting, KeyValueCodec codec, std::string optionalCaptionKey) {
  // Text and Number settings start empty, every other kind at "0". controls_ is keyed by control
  // name, so adding a name twice replaces its codec entry while settings_ gets a second entry.
  setting.exchange = SettingExchange::KeyRecord;
  const bool textLike = setting.kind == SettingKind::Text || setting.kind == SettingKind::Number;
  values_.set(setting.control, textLike ? "" : "0");
  controls_[setting.control] = KeyControl{codec, 0, {}, std::move(optionalCaptionKey)};
  settings_.push_back(std::move(setting));
  return settings_.back();
}

void KeyRecordFamily::setPairs(std::string_view control, PairList pairs) {
  // The control must already have been added, since the found setting is dereferenced.
  SettingSpec& setting = *findSetting(control);
  setting.items.clear();
  // The items become the pair texts in pair order, so an item's position is also its pair's
  // position. toControl and fromControl both rely on this.
  for (const ChoicePair& pair : pairs) setting.items.push_back(pair.text);
  setting.itemsAreTextKeys = false;
  controls_[std::string(control)].pairs = std::move(pairs);
}

bool KeyRecordFamily::exchanged(std::string_view control) const {
  const SettingSpec* setting = find(control);
  return setting && setting->exchanged;
}

void KeyRecordFamily::addAntiStick() {
  add(KeySetting("cmbReleasePaper", SettingKind::ListIndex, "Lang_All_00210024_11", 416, KeyEncoding::Byte, true, true),
      KeyValueCodec::Pairs, "Lang_All_00210024_11");
  PairList pairs;
  BuildCountPairs(&pairs, context_.langText, context_.plugin, context_.prtDefName,
                  {.countTo255Models = std::string(kNamesWithAntiStick255)});
  setPairs("cmbReleasePaper", std::move(pairs));
  SettingSpec& antiStick = *findSetting("cmbReleasePaper");
  // The row is exchanged and editable only when the feature flags allow key anti-stick. Otherwise
  // readKeys and firstUnfitValue skip it.
  antiStick.exchanged = context_.flags.keyAntiStick;
  antiStick.editable = context_.flags.keyAntiStick;
}

bool KeyRecordFamily::optional(std::string_view control) const {
  // An empty optional caption key marks a main setting, whose read failure ends the read.
  return !this->control(control).optionalCaptionKey.empty();
}

const KeyRecordFamily::KeyControl& KeyRecordFamily::control(std::string_view name) const {
  // The name must have been added, since the found entry is dereferenced without a check.
  return controls_.find(name)->second;
}

bool KeyRecordFamily::drainAndLog(KeyChannel& channel) {
  Bytes drained;
  // A failed drain returns false and logs nothing. On success the drained bytes are logged as hex
  // when a log is set.
  if (!KeyDrain(channel, &drained)) return false;
  if (context_.debugLog) context_.debugLog("Drain:" + BytesToHex(drained));
  return true;
}

void KeyRecordFamily::readKeys(KeyChannel& channel, const std::vector<std::string_view>& order, ReadReport& report) {
  for (const std::string_view name : order) {
    const SettingSpec& setting = *find(name);
    // A setting that is not exchanged is skipped without a read, and its value stays as it was.
    if (!setting.exchanged) continue;
    const auto [status, value] = readRecord(channel, setting.record);
    // An open failure adds no message, since KeyOpen already reported it. Reading stops.
    if (status == ReadStatus::OpenFailed) {
      report.failed = true;
      break;
    }
    if (status == ReadStatus::Failed) {
      // An optional setting's failure adds its own message and the read goes on; a main setting's
      // failure adds "_Err_ReadData" and stops.
      if (optional(name)) {
        report.messages.push_back(OptionalReadFailedMessage(context_.langText, text(control(name).optionalCaptionKey)));
        continue;
      }
      report.failed = true;
      report.messages.push_back(ReadDataFailedMessage(context_.langText));
      break;
    }
    // A value that cannot be shown leaves the old value. For a list setting the name is also noted
    // in the report.
    if (const auto shown = toControl(setting, value)) {
      values_.set(name, *shown);
    } else if (isList(setting)) {
      report.outOfList.push_back(std::string(name));
    }
  }
  // The port is closed after the loop whether it ended or broke off.
  channel.KeyClose();
}

std::optional<std::string> KeyRecordFamily::toControl(const SettingSpec& setting, const KeyValue& value) const {
  const KeyControl& key = control(setting.control);
  // The Text codec takes only a string answer; a number gives nothing.
  if (key.codec == KeyValueCodec::Text) {
    if (const auto* answer = std::get_if<std::string>(&value)) return *answer;
    return std::nullopt;
  }
  const auto number = numberOf(value);
  if (!number) return std::nullopt;
  // Turns a position into its decimal text, such as "2", only when it falls within the items.
  const auto item = [&](int index) -> std::optional<std::string> {
    if (index < 0 || index >= static_cast<int>(setting.items.size())) return std::nullopt;
    return std::to_string(index);
  };
  switch (key.codec) {
    case KeyValueCodec::ItemText:
      // Value 5 with items "4", "5", "6" becomes "1", the position of "5".
      return item(indexOfText(setting, std::to_string(*number)));
    case KeyValueCodec::ItemIndex:
      // With indexBase 1, value 3 becomes position "2".
      return item(*number - key.indexBase);
    case KeyValueCodec::RowanPaperType:
      return item(RowanPaperTypeItem(*number));
    case KeyValueCodec::Pairs: {
      // Ids are compared as decimal text: value 3 finds the pair whose id is "3" and shows its
      // position.
      const auto at = std::find_if(key.pairs.begin(), key.pairs.end(),
                                   [&](const ChoicePair& pair) { return pair.id == std::to_string(*number); });
      return item(at == key.pairs.end() ? -1 : static_cast<int>(at - key.pairs.begin()));
    }
    case KeyValueCodec::RowanStop:
      // 40 dots show as "5".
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

std::optional<KeyValue> KeyRecordFamily::fromControl(const SettingSpec& setting) const {
  const KeyControl& key = control(setting.control);
  const std::string& value = values_.text(setting.control);
  // The setting's own check runs first, on trimmed text for Number settings, and any problem it
  // finds gives nothing.
  if (CheckSettingValue(setting, setting.kind == SettingKind::Number ? TrimText(value) : value)) return std::nullopt;
  if (key.codec == KeyValueCodec::Text) return someValue(std::string(TrimText(value)));
  // Every other codec reads the control as a whole number: an item position for the list codecs,
  // the value itself for the rest.
  const auto number = WholeNumber(TrimText(value));
  if (!number) return std::nullopt;
  const auto index = static_cast<std::size_t>(*number);
  switch (key.codec) {
    case KeyValueCodec::ItemText: {
      // The item's own text is sent as a number: position 1 of "4", "5", "6" sends 5.
      const auto itemNumber = WholeNumber(setting.items[index]);
      if (!itemNumber) return std::nullopt;
      return inForm(setting.record, *itemNumber);
    }
    case KeyValueCodec::ItemIndex:
      // The base is added back: position 0 with base 1 sends 1.
      return inForm(setting.record, *number + key.indexBase);
    case KeyValueCodec::RowanPaperType: {
      // Position 1 (receipt) sends 2, position 2 (black mark) sends 1; any other position gives
      // nothing.
      const auto paperType = RowanPaperTypeValue(*number);
      if (!paperType) return std::nullopt;
      return someValue(*paperType);
    }
    case KeyValueCodec::Pairs: {
      if (index >= key.pairs.size()) return std::nullopt;
      // The id of the pair at that position is sent, and it must parse as a whole number.
      const auto id = WholeNumber(key.pairs[index].id);
      if (!id) return std::nullopt;
      return inForm(setting.record, *id);
    }
    case KeyValueCodec::RowanStop:
      // Millimetres are multiplied by 8: 5 goes out as 40 dots.
      return someValue(RowanStopToDots(*number));
    case KeyValueCodec::AlderStop:
    case KeyValueCodec::AlderStopPlain:
      return someValue(AlderStopToWord(*number, key.codec == KeyValueCodec::AlderStopPlain));
    case KeyValueCodec::SimplePairing:
      // 1 (checked) sends byte 0; any other number sends 1.
      return someValue(SimplePairingByte(*number == 1));
    case KeyValueCodec::Number:
      return inForm(setting.record, *number);
    case KeyValueCodec::Text:
      break;
  }
  return std::nullopt;
}

std::optional<SettingProblem> KeyRecordFamily::firstUnfitValue() const {
  for (const SettingSpec& setting : settings_) {
    // Only exchanged settings are checked, so a row hidden by the feature flags never blocks a
    // write.
    if (!setting.exchanged) continue;
    const std::string& value = values_.text(setting.control);
    // The setting's own check comes first and its problem is returned as it is.
    if (auto problem = CheckSettingValue(setting, setting.kind == SettingKind::Number ? TrimText(value) : value)) {
      return problem;
    }
    // A value that passes its check but does not convert, for example one beyond the record's
    // form, is reported as OutsideLimits with its raw text.
    if (!fromControl(setting)) return SettingProblem{SettingProblemKind::OutsideLimits, setting.control, value};
  }
  return std::nullopt;
}

// Only the first problem is reported. The report names its control in field, with one message
// built from that setting.
std::optional<WriteReport> KeyRecordFamily::unfitValueRefusal() const {
  const auto problem = firstUnfitValue();
  if (!problem) return std::nullopt;
  WriteReport report;
  report.outcome = WriteOutcome::Refused;
  report.messages.push_back(SettingProblemMessage(*find(problem->control), *problem, context_.langText));
  report.field = problem->control;
  return report;
}

int KeyRecordFamily::writeKey(KeyChannel& channel, const SettingSpec& setting) const {
  // The value has to convert, as firstUnfitValue checks, because the optional is dereferenced
  // directly.
  const KeyValue value = *fromControl(setting);
  // Writes follow usesRecordMode, not readUsesRecordMode.
  const std::uint8_t mode = zone(setting.record.usesRecordMode, channel);
  if (const auto* byte = std::get_if<std::uint8_t>(&value)) return KeySetByte(channel, mode, setting.record.key, *byte);
  if (const auto* word = std::get_if<std::int16_t>(&value)) return KeySetWord(channel, mode, setting.record.key, *word);
  // The int of the send function is returned unchanged for the caller to judge.
  return KeySetBytes(channel, mode, setting.record.key, std::get<std::string>(value), setting.record.writeLength,
                     setting.record.lower);
}

ParaMessage KeyRecordFamily::optionalWriteMessage(std::string_view control) const {
  // The message uses the control's optional caption key, which is empty for a main setting.
  return OptionalWriteFailedMessage(context_.langText, text(this->control(control).optionalCaptionKey));
}

}  // namespace vorn
