#pragma once

#include <cstdint>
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

// A setting of key `key`. Its records carry 1 as their mode byte, or
// KeyRecordMode where `setWithRecordMode` or `getWithRecordMode` says so.
SettingSpec KeySetting(const char* control, SettingKind kind, const char* caption, std::uint16_t key,
                       KeyEncoding encoding, bool setWithRecordMode = false, bool getWithRecordMode = false);
// The list items "first" to "last".
std::vector<std::string> NumberItems(int first, int last);

// What the numeric-key families (Rowan, Alder) share: settings exchanged as
// key records, each with the codec between its key and its control, read in
// a given order and written in the table's order.
class KeyRecordFamily : public SettingsFamily {
 public:
  std::string_view dialog() const override { return dialog_; }
  void prepare(KeyChannel&) override {}
  void change(std::string_view control, std::string value) override { values_.set(control, std::move(value)); }

 protected:
  // The family of the dialog class `dialog` ("T_frmParaSet_Rowan").
  KeyRecordFamily(const FamilyContext& context, std::string_view dialog);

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
  // Adds anti-stick ("cmbReleasePaper", key 416, an optional setting), which
  // both families exchange alike: the counts the listed name takes, both
  // records with KeyRecordMode, exchanged and editable with the model's
  // anti-stick row.
  void addAntiStick();

  // Reads the settings in the order given. A main setting that fails ends
  // the read with "_Err_ReadData" (report.failed); an optional one adds its
  // read message and the read goes on; an open failure (shown by the
  // channel) ends the read. The port is closed at the end.
  void readKeys(KeyChannel& channel, const std::vector<std::string_view>& order, ReadReport& report);
  // Opens the port and reads once what waits, into the diagnostic log of the
  // context; false when the port did not open (the channel has shown it).
  bool drainAndLog(KeyChannel& channel);

  // The write refused before anything is sent when an exchanged setting
  // holds a value the printer could not take, with the message that names
  // it. Nothing when every value fits.
  std::optional<WriteReport> unfitValueRefusal() const;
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
  // The first exchanged setting whose value the printer could not take.
  std::optional<SettingProblem> firstUnfitValue() const;
  std::optional<std::string> toControl(const SettingSpec& setting, const KeyValue& value) const;
  std::optional<KeyValue> fromControl(const SettingSpec& setting) const;

  FamilyContext context_;
  std::string_view dialog_;
  std::map<std::string, KeyControl, std::less<>> controls_;
};

}  // namespace vorn
