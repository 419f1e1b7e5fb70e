#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "models/choice_pairs.h"
#include "params/settings_engine.h"

namespace vorn {

// How a numbered key's value becomes its control's value and back.
enum class KeyValueCodec {
  ItemText,        // the list item whose text is the number; the item's text is sent
  ItemIndex,       // the list index plus the setting's index base is the number
  RowanPaperType,  // see RowanPaperTypeItem
  Pairs,           // the number is the id of the item's pair
  RowanStop,       // millimetres in the field, dots in the key
  AlderStop,       // see AlderStopToWord
  AlderStopPlain,  // the number as it is
  SimplePairing,   // see SimplePairingChecked
  Text,            // the text; sent trimmed
  Number,          // the number as decimal text
};

// A key's value as read or to be sent.
using KeyValue = std::variant<std::uint8_t, std::int16_t, std::string>;

// How a "do" command of the numeric-key families went.
enum class ActionResult { Done, OpenFailed, SendFailed };

// KeyDo told apart: opens the port (a failure has been shown by the channel),
// sends the action, closes the port.
[[nodiscard]] ActionResult DoKeyAction(KeyChannel& channel, std::string_view action);

// What the numeric-key families (Rowan, Alder) share: settings exchanged as
// key records, each with the codec between its key and its control, read in
// a given order and written in the table's order.
class KeyRecordFamily : public SettingsFamily {
 public:
  void prepare(KeyChannel&) override {}
  void change(std::string_view control, std::string value) override { values_.set(control, std::move(value)); }

  // Where the diagnostic log lines go (the drain before reading).
  void setDebugLog(std::function<void(const std::string&)> log) { debugLog_ = std::move(log); }

 protected:
  explicit KeyRecordFamily(const FamilyContext& context);

  const FamilyContext& context() const { return context_; }
  std::string text(std::string_view key) const { return context_.langText(key); }

  // Adds a setting exchanged through key `key`. Optional settings name the
  // catalogue key of their caption for the read and write messages; a
  // failure of one does not stop the others.
  SettingSpec& add(SettingSpec setting, KeyValueCodec codec, std::string optionalCaptionKey = {});
  // The list's items as the ids of `pairs` (the texts are shown).
  void setPairs(std::string_view control, PairList pairs);
  void setIndexBase(std::string_view control, int base) { controls_[std::string(control)].indexBase = base; }
  void setCodec(std::string_view control, KeyValueCodec codec) { controls_[std::string(control)].codec = codec; }
  bool exchanged(std::string_view control) const;

  // Reads the settings in the order given. A main setting that fails ends
  // the read with "_Err_ReadData" (report.failed); an optional one adds its
  // read message and the read goes on; an open failure (shown by the
  // channel) ends the read. The port is closed at the end.
  void readKeys(KeyChannel& channel, const std::vector<std::string_view>& order, ReadReport& report);
  // Opens the port and reads once what waits, into the diagnostic log; false
  // when the port did not open (the channel has shown it).
  bool drainAndLog(KeyChannel& channel);

  // The first exchanged setting whose value the printer could not take.
  std::optional<SettingProblem> firstUnfitValue() const;
  // Sends one setting on the open port: 0, or -1 when the write failed.
  int writeKey(KeyChannel& channel, const SettingSpec& setting) const;
  // The message for an optional setting that could not be sent.
  ParaMessage optionalWriteMessage(std::string_view control) const;
  bool optional(std::string_view control) const;

 private:
  struct KeyControl {
    KeyValueCodec codec = KeyValueCodec::Number;
    int indexBase = 0;
    PairList pairs;
    std::string optionalCaptionKey;
  };

  const KeyControl& control(std::string_view name) const;
  std::optional<std::string> toControl(const SettingSpec& setting, const KeyValue& value) const;
  std::optional<KeyValue> fromControl(const SettingSpec& setting) const;

  FamilyContext context_;
  std::map<std::string, KeyControl, std::less<>> controls_;
  std::function<void(const std::string&)> debugLog_ = [](const std::string&) {};
};

}  // namespace vorn
