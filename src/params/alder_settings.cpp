/*
 * Holds fixed key-record descriptions and builds `settings_` from six settings every model has,
 * plus the optional rows its flags or model allow. `form_` gets list items and start values for
 * every row, including inactive ones. `FormShow` opens the port and reads `settings_` into
 * `form_`, passing the anti-stick byte to `antiStick_` so its row and tip follow. `check` must
 * accept the values before `btnSetClick` converts them, writes each record and sends
 * "reset_printer".
 */
#include "params/alder_settings.h"

#include <algorithm>
#include <utility>

#include "core/text_helpers.h"
#include "models/option_lists.h"
#include "models/product_data.h"
#include "params/key_codecs.h"
#include "protocol/key_names.h"

namespace vorn {

namespace {

using enum SettingKind;
using enum KeyZone;

// Records carry zone 1, except both records of the reprint switch, the paper
// type and anti-stick, and the write of the minimum learning length, which
// carry KeyRecordMode.
const KeySetting kDensity{"cmbDensity", ListIndex, 203, KeyForm::Byte, KeyEncoding::ItemIndex, One, One};
// The trailing 5 equals the first speed item built from `NumberItems(5, 10)` in the constructor.
const KeySetting kSpeed{
    "cmbPrintSpeed", ListIndex, 202, KeyForm::Byte, KeyEncoding::ItemIndex, One, One, 0, 0, {}, 0, 0, 5};
const KeySetting kBaudRate{"cmbBaudRate", ListIndex, 108, KeyForm::Byte, KeyEncoding::ItemIndex, One, One};
const KeySetting kBuzzer{"cmbBuzzerSound", ListIndex, 404, KeyForm::Byte, KeyEncoding::ItemIndex, One, One};
const KeySetting kBacklight{"cmbBackLight", ListIndex, 414, KeyForm::Byte, KeyEncoding::ItemIndex, One, One};
// Limits -99 to 99, as `kStopLimits` in the class.
const KeySetting kStopPosition{
    "txtPrintToStop", Number, 208, KeyForm::Word, KeyEncoding::AlderStop, One, One, 0, 0, {}, -99, 99};
const KeySetting kReprint{"cmbRePrintSwitch", ListIndex, 236, KeyForm::Byte,         KeyEncoding::Pairs, RecordMode,
                          RecordMode,         0,         0,   "Lang_All_00210109_11"};
const KeySetting kPaperType{"cmbPaperMode", ListIndex, 206, KeyForm::Byte,         KeyEncoding::Pairs, RecordMode,
                            RecordMode,     0,         0,   "Lang_All_00210093_11"};
const KeySetting kCutter{
    "cmbCutters", ListIndex, 213, KeyForm::Byte, KeyEncoding::Pairs, One, One, 0, 0, "FormParaSet_Ash_lblCutter"};
const KeySetting kAntiStick{"cmbReleasePaper", ListIndex, 416, KeyForm::Byte,         KeyEncoding::Pairs, RecordMode,
                            RecordMode,        0,         0,   "Lang_All_00210024_11"};
// Zone `One` on read and `RecordMode` on write; the limits 8 to 999 match `kMinLearnLengthLimits`.
const KeySetting kMinLearnLength{
    "txtMinStudyPaperLength", Number, 238, KeyForm::Word, KeyEncoding::Number, One, RecordMode, 0, 0, {}, 8, 999};

constexpr std::string_view kBaudRates[] = {"4800", "9600", "19200", "38400", "57600", "115200"};
constexpr std::string_view kMinLearnLengthKey = "Lang_All_00210139_11";

// Matched by key number; the minimum learning length is not among them, so its failure neither
// stops later switches nor shows a message.
bool isOptionalSwitch(const KeySetting& setting) {
  return setting.key == kReprint.key || setting.key == kPaperType.key || setting.key == kCutter.key ||
         setting.key == kAntiStick.key;
}

// "Lang_All_00010021_11" with the field's caption and its range.
ParaMessage minLearnLengthRangeMessage(const TextLookup& langText) {
  // The caption goes into the first placeholder before the range marks are filled.
  std::string text = FillPlaceholder(langText("Lang_All_00010021_11"), langText(kMinLearnLengthKey));
  for (const auto& [mark, value] : {std::pair{std::string_view("{1}"), std::string_view("8")},
                                    std::pair{std::string_view("{2}"), std::string_view("999")}}) {
    // Each search resumes after the inserted text, so every "{1}" and "{2}" is replaced once; "{1}
    // to {2}" becomes "8 to 999".
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size())) {
      text.replace(at, mark.size(), value);
    }
  }
  return {false, std::move(text)};
}

}  // namespace

// `antiStick_` is built from `context_` in this list, which works because `context_` is declared
// before it in the class.
AlderSettings::AlderSettings(KeyFamilyContext context)
    : context_(std::move(context)),
      antiStick_(context_.langText, context_.plugin, context_.channel.selected().PrtDefName,
                 context_.flags.keyAntiStick) {
  const SelectedPrinter& printer = context_.channel.selected();
  const FeatureFlags& flags = context_.flags;
  // A copy, so the shared constant keeps `AlderStop` for other models.
  KeySetting stopPosition = kStopPosition;
  if (InList(printer.PrtBasName, kAlderModelsWithPlainStopPosition))
    stopPosition.encoding = KeyEncoding::AlderStopPlain;

  // Optional rows are appended in write order: reprint, paper type, cutter, anti-stick, minimum
  // learning length.
  settings_ = {kDensity, kSpeed, kBaudRate, kBuzzer, kBacklight, stopPosition};
  if (flags.alderReprintRow) settings_.push_back(kReprint);
  if (flags.alderPaperTypeRow) settings_.push_back(kPaperType);
  if (printer.PrtBasName == kModelAlderCutter) settings_.push_back(kCutter);
  if (flags.keyAntiStick) settings_.push_back(kAntiStick);
  if (flags.alderMinLearnLengthRow) settings_.push_back(kMinLearnLength);

  // Lists are filled for every row, active or not, so an inactive row still shows its items.
  PutListSetting(form_, kDensity.name, NumberItems(0, 15));
  PutListSetting(form_, kSpeed.name, NumberItems(5, 10));
  ChoiceList baudRates;
  baudRates.items.assign(std::begin(kBaudRates), std::end(kBaudRates));
  PutListSetting(form_, kBaudRate.name, std::move(baudRates));
  PutListSetting(form_, kBuzzer.name, NumberItems(0, 3));
  PutListSetting(form_, kBacklight.name, NumberItems(0, 3));
  form_.values[std::string(kStopPosition.name)] = "0";
  PairList pairs;
  BuildYesNoPairs(&pairs, context_.langText);
  PutPairSetting(form_, kReprint.name, std::move(pairs));
  // The moved-from list is cleared before it is filled again.
  pairs = {};
  BuildTriPairs(&pairs, context_.langText);
  PutPairSetting(form_, kPaperType.name, std::move(pairs));
  pairs = {};
  BuildOpenClosePairs(&pairs, context_.langText);
  PutPairSetting(form_, kCutter.name, std::move(pairs));
  PutPairSetting(form_, kAntiStick.name, antiStick_.options());
  // An empty anti-stick value makes `check` and `btnSetClick` skip that record until a read fills
  // it.
  form_.values[std::string(kAntiStick.name)] = "";
  form_.values[std::string(kMinLearnLength.name)] = "";
}

bool AlderSettings::has(std::string_view name) const {
  // Linear search by name over the active settings.
  return std::any_of(settings_.begin(), settings_.end(), [&](const KeySetting& s) { return s.name == name; });
}

std::string AlderSettings::minLearnLengthNote() const {
  if (!has(kMinLearnLength.name)) return context_.langText("Lang_Pos_00010003_11");
  // The literal must agree with `kMinLearnLength`'s limits.
  return std::string("8~999").append(context_.langText("Lang_All_00210105_11"));
}

int AlderSettings::stopMaxLength() const {
  return InList(context_.channel.selected().PrtBasName, kAlderModelsWithLongStopPosition) ? 3 : 2;
}

KeyReadResult AlderSettings::FormShow() {
  KeyChannel& channel = context_.channel;
  const int opened = channel.printers().PrtOpenPort(channel.selected().CurPortString);
  channel.selected().LastPortError = opened;
  // Any result other than `kPrtOk` shows the error and stops before reading anything.
  if (opened != kPrtOk) {
    channel.showOpenError(opened);
    return KeyReadResult::OpenFailed;
  }
  // The reprint switch, cutter and paper type are read in that order, and
  // written with the paper type before the cutter.
  std::vector<const KeySetting*> order;
  // Pointers into `settings_`, which is not changed while the read runs.
  for (const KeySetting& setting : settings_) order.push_back(&setting);
  const auto cutter = std::find_if(order.begin(), order.end(), [](auto* s) { return s->key == kCutter.key; });
  const auto paper = std::find_if(order.begin(), order.end(), [](auto* s) { return s->key == kPaperType.key; });
  // Only when both rows are active; the read then takes the cutter before the paper type, while
  // `settings_` keeps paper type first for writing.
  if (cutter != order.end() && paper != order.end()) std::iter_swap(cutter, paper);
  return ReadKeySettings(context_, order, form_, [this](const KeySetting& setting, const KeyValue& value) {
    // The byte goes to the row as decimal text, so it selects its item and updates the tip.
    if (setting.key == kAntiStick.key) antiStick_.applyReadValue(std::to_string(std::get<std::uint8_t>(value)));
  });
}

std::optional<SettingProblem> AlderSettings::check(const SettingValues& values) const {
  // Checked first, so a bad length is reported with the range message ahead of any other problem.
  if (has(kMinLearnLength.name) &&
      !ControlToKeyValue(kMinLearnLength, ValueToWrite(values, form_, kMinLearnLength.name), form_)) {
    return SettingProblem{std::string(kMinLearnLength.name), minLearnLengthRangeMessage(context_.langText)};
  }
  for (const KeySetting& setting : settings_) {
    const std::string value = ValueToWrite(values, form_, setting.name);
    if (setting.key == kAntiStick.key && value.empty()) continue;
    if (ControlToKeyValue(setting, value, form_)) continue;
    // A list text that is not an item, or a number beyond its limits, gives a problem with no
    // message; only a value that is not a whole number gets one.
    SettingProblem problem{std::string(setting.name), std::nullopt};
    if (setting.kind == Number && !WholeNumber(TrimText(value))) {
      problem.message = NotAWholeNumberMessage(context_.langText, value);
    }
    return problem;
  }
  return std::nullopt;
}

KeySetResult AlderSettings::btnSetClick(const SettingValues& values) {
  if (const auto problem = check(values)) {
    // A problem with no message refuses without any box.
    if (problem->message) ShowParaMessage(context_.messages, *problem->message);
    return KeySetResult::Refused;
  }
  KeyChannel& channel = context_.channel;
  if (!channel.KeyOpen()) return KeySetResult::OpenFailed;
  bool optionalFailed = false;
  // `settings_` holds only active rows, so no further filter is needed here.
  for (const KeySetting& setting : settings_) {
    const bool optional = isOptionalSwitch(setting);
    if (optional && optionalFailed) continue;
    const std::string value = ValueToWrite(values, form_, setting.name);
    if (setting.key == kAntiStick.key && value.empty()) continue;
    // The dereference relies on `check` having accepted these same values just before.
    const int written = WriteKeySetting(channel, setting, *ControlToKeyValue(setting, value, form_));
    if (optional && written != 0) {
      optionalFailed = true;
      ShowParaMessage(context_.messages,
                      OptionalWriteFailedMessage(context_.langText, context_.langText(setting.captionKey)));
    }
  }
  // Sent after every record, even when an optional switch failed.
  switch (DoKeyAction(channel, kDoResetPrinter)) {
    case ActionResult::Done:
      return Report(context_.messages, ParaMessage{false, context_.langText("msgSRP")}, KeySetResult::Written);
    case ActionResult::OpenFailed:
      return KeySetResult::OpenFailed;
    case ActionResult::SendFailed:
      return Report(context_.messages, ParaSetFailedMessage(context_.langText), KeySetResult::SendFailed);
  }
  // Reached only if the action returns none of the three handled results.
  return KeySetResult::SendFailed;
}

}  // namespace vorn
