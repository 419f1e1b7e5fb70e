#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/commands_plugin.h"
#include "models/text_lookup.h"
#include "params/exit_checks.h"
#include "params/feature_flags.h"
#include "params/para_messages.h"
#include "protocol/key_channel.h"

namespace vorn {

// The settings engine of the parameter dialogs: for each printer family a
// table of settings and the steps that read them from the printer and write
// them back in the family's order. A window shows the table and the values;
// vornctl reads and writes them without a window. Every byte, index, limit and
// visibility decision lives here.

// What a setting's control is.
enum class SettingKind {
  ListIndex,  // a list box; the value is the item index
  Radio,      // a radio group; the value is the item index
  Check,      // a check box; the value is 0 or 1
  Text,       // an edit field holding text
  Number,     // an edit field holding a whole number within limits
};

// How a setting travels to and from the printer.
enum class SettingExchange {
  NamedValue,  // "getval" / "setval" by its name
  KeyRecord,   // binary "getkey" / "setkey" records by its key number
  Composed,    // part of another setting's value (an address octet, say)
  Block,       // bytes at a fixed place of the 256-byte parameter block
};

// The bytes of a key record's value.
enum class KeyEncoding { Byte, Word, SignedWord, Text };

// What happens to a numeric field when the operator leaves it.
enum class ExitCheck {
  Clamp,        // an empty field becomes "0", a number beyond a limit the limit
  EmptyToZero,  // an empty field becomes "0"; the limits are checked at set
  None,         // the text stays as typed; the limits are checked at set
};

// How a numbered key is read and written.
struct KeyRecordSpec {
  std::uint16_t key = 0;
  KeyEncoding encoding = KeyEncoding::Byte;
  // The length a "getkey" asks for and a "setkey" sends.
  std::uint8_t readLength = 1;
  std::uint8_t writeLength = 1;
  // The mode byte of the "setkey" is KeyRecordMode (0 in factory mode)
  // rather than 1; the "getkey"'s likewise (the families choose the two
  // apart).
  bool usesRecordMode = false;
  bool readUsesRecordMode = false;
  // A text is sent in lower case.
  bool lower = false;
};

// One setting of a family: the control that shows it (its name is also the
// key of the saved-settings file), what the control holds, and how the value
// is exchanged.
struct SettingSpec {
  std::string control{};
  SettingKind kind = SettingKind::Text;
  // The catalogue key of the setting's caption.
  std::string captionKey{};
  // The items of a list or radio group, in order: catalogue keys when
  // `itemsAreTextKeys`, otherwise the texts shown.
  std::vector<std::string> items{};
  bool itemsAreTextKeys = false;
  // A Number's limits, both included.
  FieldLimits limits{0, 0};
  ExitCheck exitCheck = ExitCheck::Clamp;
  // A Number or Text may be left empty (the setting is then not sent).
  bool mayBeEmpty = false;
  // The most characters an edit field takes; 0 for no limit.
  int maxLength = 0;
  SettingExchange exchange = SettingExchange::NamedValue;
  // The named value, with its quotes ("\"density\"").
  std::string name{};
  KeyRecordSpec record{};
  // Read and written for the printer at hand; a setting the model lacks is neither.
  bool exchanged = true;
  // The control takes input at the moment (the change rules decide).
  bool editable = true;
  // Other lists follow this one (the command language decides the density
  // and code-page lists): taking a value for it runs its change rule first.
  bool leadsOtherLists = false;
};

// The value of every setting, by control name: the item index in decimal for
// lists, radio groups and check boxes, the field's text for edit fields. This
// is also how the saved-settings file holds them.
class SettingValues {
 public:
  // The value; empty when the control has none.
  const std::string& text(std::string_view control) const;
  // The index of a list-like value; -1 when it has none or it is not a number.
  int index(std::string_view control) const;
  bool has(std::string_view control) const;
  void set(std::string_view control, std::string value);
  void setIndex(std::string_view control, int index) { set(control, std::to_string(index)); }
  const std::map<std::string, std::string, std::less<>>& all() const { return values_; }

  bool operator==(const SettingValues&) const = default;

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

// Why a value cannot be taken.
enum class SettingProblemKind {
  UnknownSetting,  // no exchanged setting of the family has that control name
  NotANumber,      // an index or Number that is not a whole number
  OutsideList,     // an index beyond the list's items
  OutsideLimits,   // a Number beyond its limits
  Empty,           // an empty value where one is needed
  NotSendable,     // a text holding a quote or a line break, which would end the printer's command line early
  TooLong,         // a text longer than its field
};

struct SettingProblem {
  SettingProblemKind kind;
  std::string control;
  std::string value;

  bool operator==(const SettingProblem&) const = default;
};

// Whether the operator can change the setting now: the printer exchanges it
// and the change rules leave it editable.
[[nodiscard]] inline bool TakesInput(const SettingSpec& setting) { return setting.editable && setting.exchanged; }

// The note beside an optional setting, as the window shows it.
struct SupportNote {
  bool shown = false;
  // The family's own text, or else the catalogue key of what the setting supports.
  std::string text;
  bool textIsKey = true;
};

// Whether `value` fits the setting; nothing when it does. Only a value that
// travels inside a command line (a named value or a part of one) may not hold
// a quote or a line break.
[[nodiscard]] std::optional<SettingProblem> CheckSettingValue(const SettingSpec& setting, std::string_view value);

// The box a window shows for a value the family refuses to send, naming the
// setting by its caption.
[[nodiscard]] ParaMessage SettingProblemMessage(const SettingSpec& setting, const SettingProblem& problem,
                                                const TextLookup& langText);

// What an edit field holds once the operator has left it.
struct FieldExit {
  // The field's text after its exit check.
  std::string text;
  // False when the exit check found no number where it needs one: the check
  // stops there, the text stays as typed and the conversion error is shown.
  bool isNumber = true;

  bool operator==(const FieldExit&) const = default;
};

// The exit check of a numeric field (ExitCheck): a field that may be left
// empty stays empty; a Text field is taken as it is.
[[nodiscard]] FieldExit CheckFieldExit(const SettingSpec& setting, std::string_view typed);

// What the families need to know about the selected printer.
struct FamilyContext {
  std::string prtDefName;  // the listed name
  std::string prtBasName;  // the model name
  // A key of the type list's "ParameterSet" section (empty when absent).
  TextLookup typeList;
  // A text of the language catalogue.
  TextLookup langText;
  const CommandsPlugin& plugin;
  FeatureFlags flags;
  bool debugMode = false;
  // Asks the printer for its command language on the connection the main
  // window left open (DetectProtocol with the model data); the families that
  // ask again before their read use it. Unset: the language stays as it is.
  std::function<int(KeyChannel&)> detectProtocol{};
  // Where the lines of the diagnostic log go (what a drain before a read
  // discarded, say); nowhere when unset.
  std::function<void(const std::string&)> debugLog{};
};

// How a read went.
struct ReadReport {
  // False when the port did not open (its error box has been shown); the
  // values keep their defaults.
  bool opened = false;
  // The controls whose printer value was outside their list: the first item
  // is selected for each.
  std::vector<std::string> outOfList;
  // Messages to show (an optional setting that could not be read).
  std::vector<ParaMessage> messages;
  // A setting the family cannot do without was not read (its message is in
  // `messages`): the set button stays disabled.
  bool failed = false;
  // The status line after the read.
  std::string status;
};

// How a write went.
enum class WriteOutcome {
  Sent,        // every setting was sent in the family's order
  Refused,     // a check failed before anything was sent (see the message)
  OpenFailed,  // the port did not open (its error box has been shown)
  Failed,      // a command that finishes the write could not be sent (see the message)
};

struct WriteReport {
  WriteOutcome outcome = WriteOutcome::Sent;
  std::vector<ParaMessage> messages;
  // The control whose value a refusal names; the window puts the focus there.
  std::string field;
};

// The status line during a read ("Reading ..."); the window shows it.
using StatusSink = std::function<void(const std::string& status)>;

// One printer family's settings, for one showing of its dialog: the table
// (which the read and the change rules may adjust: list contents, what is
// editable), the values, and what the family keeps from its read.
class SettingsFamily {
 public:
  virtual ~SettingsFamily() = default;

  // The dialog class the family belongs to ("T_frmParaSet_Oak").
  virtual std::string_view dialog() const = 0;
  // The settings in the order of the saved-settings file.
  const std::vector<SettingSpec>& settings() const { return settings_; }
  const SettingSpec* find(std::string_view control) const;
  const SettingValues& values() const { return values_; }
  // Whether a control or group of the dialog that holds no setting (a page,
  // a button, a label) is shown; one the family does not decide is.
  bool shown(std::string_view control) const;
  // A text the family gives a label or note of the dialog (a range, what a
  // setting supports); empty when the window's own caption stands.
  std::string note(std::string_view widget) const;
  // The note `widget` beside the setting `control`: shown while the setting
  // can only be reported, or when the family has a text of its own for it.
  SupportNote supportNote(std::string_view widget, std::string_view control) const;

  // Questions asked on the connection the main window left open, before the
  // dialog opens the port itself.
  virtual void prepare(KeyChannel& channel) = 0;
  // Opens the port, reads every setting in the family's order, closes it.
  [[nodiscard]] virtual ReadReport read(KeyChannel& channel, const StatusSink& status) = 0;
  // The operator changed one control: the value is taken as it is (see
  // SettingsEngine::change for the checks) and the control's change rule runs.
  virtual void change(std::string_view control, std::string value) = 0;
  // Takes a value without running change rules (loading a file).
  void assign(std::string_view control, std::string value) { values_.set(control, std::move(value)); }
  // The exit check of an edit field the operator leaves (CheckFieldExit; a
  // family with a field of its own kind checks it itself).
  virtual FieldExit checkOnExit(const SettingSpec& setting, std::string_view typed) const {
    return CheckFieldExit(setting, typed);
  }
  // A load of values has ended (also when it stopped early): the rules that
  // follow a load run.
  virtual void loaded() {}
  // The fields whose exit check runs again when the operator leaves `control`.
  virtual std::vector<std::string> rechecksOnExit(std::string_view /*control*/) const { return {}; }

  // The change rules touch only the table and the values: a snapshot of both
  // brings the family back to where it was.
  struct Snapshot {
    std::vector<SettingSpec> settings;
    SettingValues values;
  };
  Snapshot snapshot() const { return {settings_, values_}; }
  void restore(Snapshot snapshot) {
    settings_ = std::move(snapshot.settings);
    values_ = std::move(snapshot.values);
  }
  // Checks that span settings, then opens the port and writes every setting
  // in the family's order, and finishes as the family does.
  [[nodiscard]] virtual WriteReport write(KeyChannel& channel) = 0;

 protected:
  SettingSpec* findSetting(std::string_view control);
  void setShown(std::string_view control, bool shown) { shown_.insert_or_assign(std::string(control), shown); }
  void setNote(std::string_view widget, std::string text) {
    notes_.insert_or_assign(std::string(widget), std::move(text));
  }

  std::vector<SettingSpec> settings_;
  SettingValues values_;
  std::map<std::string, bool, std::less<>> shown_;
  std::map<std::string, std::string, std::less<>> notes_;
};

// The first control of `taken` whose setting does not take input now and
// whose value differs from `before` (the family's values before `taken` was
// assigned): a settings file may not change what the dialog shows disabled,
// which the dialog writes as it was read. Nothing when there is none.
[[nodiscard]] std::optional<std::string> ChangedDisabledSetting(const SettingsFamily& family,
                                                                const SettingValues& before,
                                                                const SettingValues& taken);

// The family of a parameter dialog, by its class name ("T_frmParaSet_Oak"),
// for the printer of `context`; nothing for a dialog without one.
std::unique_ptr<SettingsFamily> MakeSettingsFamily(std::string_view dialog, const FamilyContext& context);

// The engine over one family and the printer's channel.
class SettingsEngine {
 public:
  SettingsEngine(std::unique_ptr<SettingsFamily> family, KeyChannel& channel);

  SettingsFamily& family() { return *family_; }
  const SettingsFamily& family() const { return *family_; }

  // The family's questions on the connection already open, then its read.
  [[nodiscard]] ReadReport read(const StatusSink& status = {});
  // Checks the value against the setting and, when it fits, takes it and runs
  // the control's change rule.
  [[nodiscard]] std::optional<SettingProblem> change(std::string_view control, std::string value);
  // The operator left the edit field `control` holding `typed`: its exit
  // check, and the text it leaves is taken as the field shows it (with the
  // control's change rule). A value the printer cannot take is refused, and
  // named, when the family writes.
  FieldExit leave(std::string_view control, std::string_view typed);
  // Takes every value of `values` that belongs to an exchanged setting, after
  // checking them all: nothing is taken when one does not fit, and a value
  // for a setting the printer does not exchange does not fit. A setting that
  // leads other lists is taken first, with its change rule when its value
  // changes (SettingSpec::leadsOtherLists).
  [[nodiscard]] std::optional<SettingProblem> assignAll(const SettingValues& values);
  [[nodiscard]] WriteReport write();

 private:
  std::unique_ptr<SettingsFamily> family_;
  KeyChannel& channel_;
};

}  // namespace vorn
