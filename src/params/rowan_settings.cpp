/*
 * Reads and writes the Rowan parameters as a fixed table of key records. The constructor picks the
 * records this model has, in write order, and fills the form's lists and starting values. FormShow
 * creates the printer object, opens the port, decides the speed range and calls ReadParam, which
 * drains the port and reads each record into the form. ReplacePrintSetting runs check, writes each
 * record, then saves the parameters, drains the port and resets the printer. check and the write
 * loop skip the same empty anti-stick value, so every value written has already been converted
 * once.
 */
#include "params/rowan_settings.h"

#include <algorithm>
#include <utility>

#include "core/bytes.h"
#include "core/text_helpers.h"
#include "models/choice_model_lists.h"
#include "models/code_page_rowan.h"
#include "models/option_lists.h"
#include "models/product_data.h"
#include "protocol/key_commands.h"
#include "protocol/key_names.h"
#include "protocol/key_records.h"

namespace vorn {

namespace {

using enum SettingKind;
using enum KeyZone;

// Every getkey carries KeyRecordMode; of the setkeys only anti-stick and the
// code page do, the others carry 1.
const KeySetting kBluetoothName{"txtBTName", Text, 104, KeyForm::Text, KeyEncoding::Text, RecordMode, One, 12, 12};
// The password reads 6 bytes and writes 4, the length check() requires.
const KeySetting kBluetoothPassword{"txtBTPWD", Text, 105, KeyForm::Text, KeyEncoding::Text, RecordMode, One, 6, 4};
const KeySetting kSimplePairing{"chkSimplePairing",         Check,      106, KeyForm::Byte,
                                KeyEncoding::SimplePairing, RecordMode, One};
const KeySetting kPaperType{"cmbDetectMode", ListIndex, 206, KeyForm::Byte, KeyEncoding::RowanPaperType,
                            RecordMode,      One};
const KeySetting kDensity{"cmbDensity", ListIndex, 203, KeyForm::Byte, KeyEncoding::ItemText, RecordMode, One};
const KeySetting kSpeed{"cmbPrintSpeed", ListIndex, 202, KeyForm::Byte, KeyEncoding::ItemText, RecordMode, One};
// The stop position is a word with limits from -10 to 10.
const KeySetting kStopPosition{
    "txtPrintToStop", Number, 208, KeyForm::Word, KeyEncoding::RowanStop, RecordMode, One, 0, 0, {}, -10, 10};
const KeySetting kFineTune{"cmbFinetuneHeatingTime", ListIndex,  240, KeyForm::Byte,
                           KeyEncoding::ItemText,    RecordMode, One};
// Anti-stick and code page carry RecordMode in their setkeys too; the anti-stick caption key names
// the row when its write fails.
const KeySetting kAntiStick{"cmbReleasePaper", ListIndex, 416, KeyForm::Byte,         KeyEncoding::Pairs, RecordMode,
                            RecordMode,        0,         0,   "Lang_All_00210024_11"};
const KeySetting kCodePage{"cmbCodepage", ListIndex, 322, KeyForm::Word,         KeyEncoding::Pairs, RecordMode,
                           RecordMode,    0,         0,   "Lang_All_00210218_11"};

constexpr int kDensityItems = 15;

}  // namespace

RowanSettings::RowanSettings(KeyFamilyContext context)
    : context_(std::move(context)),
      antiStick_(context_.langText, context_.plugin, context_.channel.selected().PrtDefName,
                 context_.flags.keyAntiStick) {
  const SelectedPrinter& printer = context_.channel.selected();
  // A model has Bluetooth when its base name is in the "Rowan_WithBT" type list or its definition
  // name is kRowanNameWithBluetooth.
  bluetooth_ =
      InList(printer.PrtBasName, context_.typeList("Rowan_WithBT")) || printer.PrtDefName == kRowanNameWithBluetooth;
  codePage_ = context_.flags.rowanCodePageRow;
  fineTune_ = printer.PrtDefName == kRowanNameWithHeatFineTune;

  // Bluetooth records come first, then the four every model has, then fine-tune, anti-stick and
  // code page when present; this is the write order, and the read order but for one swap.
  if (bluetooth_) settings_.insert(settings_.end(), {kBluetoothName, kBluetoothPassword, kSimplePairing});
  settings_.insert(settings_.end(), {kPaperType, kDensity, kSpeed, kStopPosition});
  if (fineTune_) settings_.push_back(kFineTune);
  if (context_.flags.keyAntiStick) settings_.push_back(kAntiStick);
  if (codePage_) settings_.push_back(kCodePage);

  // Text fields start empty and the pairing box and stop position at "0"; these keys are set even
  // for a model without the records.
  form_.values[std::string(kBluetoothName.name)] = "";
  form_.values[std::string(kBluetoothPassword.name)] = "";
  form_.values[std::string(kSimplePairing.name)] = "0";
  form_.values[std::string(kStopPosition.name)] = "0";
  PutListSetting(form_, kDensity.name, NumberItems(0, kDensityItems));
  ChoiceList paperTypes;
  for (const char* key : {"FormParaSet_Spruce_cmbDetectMode_Item1", "FormParaSet_Spruce_cmbDetectMode_Item2",
                          "FormParaSet_Spruce_cmbDetectMode_Item3"}) {
    // The paper-type items are the translated texts, not the keys.
    paperTypes.items.push_back(context_.langText(key));
  }
  PutListSetting(form_, kPaperType.name, std::move(paperTypes));
  // speedRange_ is still default-constructed here, so the list starts from the default range;
  // FormShow replaces it once a maximum is decided.
  PutListSetting(form_, kSpeed.name, NumberItems(speedRange_.minimum, speedRange_.maximum));
  PairList fineTunes;
  BuildRangePairs(&fineTunes);
  PutPairSetting(form_, kFineTune.name, std::move(fineTunes));
  PairList codePages;
  FillRowanCodePages(&codePages, printer.PrtBasName, ProductChoiceModelLists());
  PutPairSetting(form_, kCodePage.name, std::move(codePages));
  PutPairSetting(form_, kAntiStick.name, antiStick_.options());
  // Anti-stick starts empty, which check and ReplacePrintSetting treat as nothing to send.
  form_.values[std::string(kAntiStick.name)] = "";
}

bool RowanSettings::has(std::string_view name) const {
  return std::any_of(settings_.begin(), settings_.end(), [&](const KeySetting& s) { return s.name == name; });
}

KeyReadResult RowanSettings::FormShow() {
  KeyChannel& channel = context_.channel;
  SelectedPrinter& printer = channel.selected();
  const int created = channel.printers().PrtCreatePrinter(printer.SdkModelName);
  printer.LastPortError = created;
  if (created != kPrtOk) {
    return Report(context_.messages, CreatePrinterFailedMessage(context_.langText, created),
                  KeyReadResult::CreatePrinterFailed);
  }
  const int opened = channel.printers().PrtOpenPort(printer.CurPortString);
  printer.LastPortError = opened;
  if (opened != kPrtOk) {
    channel.showOpenError(opened);
    // The port error is shown; outside debug mode showing stops there, while in debug mode it goes
    // on.
    if (!channel.modes().DebugMode) return KeyReadResult::OpenFailed;
  }
  decideSpeedRange();
  // Only a decided maximum rebuilds the speed list; otherwise it keeps the constructor's items.
  if (speedRange_.maximumDecided)
    PutListSetting(form_, kSpeed.name, NumberItems(speedRange_.minimum, speedRange_.maximum));
  return ReadParam();
}

void RowanSettings::decideSpeedRange() {
  const SelectedPrinter& printer = context_.channel.selected();
  // The range is recomputed from the model lists on every call, so an earlier printer answer is
  // dropped first.
  speedRange_ = RowanSpeedRangeFromLists(printer.PrtBasName, printer.PrtDefName);
  if (speedRange_.maximumDecided || !context_.flags.supported("0123000053")) return;
  KeyChannel& channel = context_.channel;
  if (!channel.KeyOpen()) return;
  const std::string maxSpeed = KeyGetVal(channel, kValMaxSpeed);
  const std::string minSpeed = KeyGetVal(channel, kValMinSpeed);
  channel.KeyClose();
  // An answer the parser rejects leaves the lists' range in place.
  if (const auto asked = RowanSpeedRangeFromPrinter(TrimText(maxSpeed), TrimText(minSpeed))) speedRange_ = *asked;
}

bool RowanSettings::drainAndLog() {
  Bytes drained;
  if (!KeyDrain(context_.channel, &drained)) return false;
  // The drained bytes are logged as hex before any record is read.
  context_.debugLog("Drain:" + BytesToHex(drained));
  return true;
}

KeyReadResult RowanSettings::ReadParam() {
  if (!drainAndLog()) return KeyReadResult::OpenFailed;
  const std::vector<const KeySetting*> order = [&] {
    std::vector<const KeySetting*> inOrder;
    for (const KeySetting& setting : settings_) inOrder.push_back(&setting);
    // The fine-tune is read before the stop position, written after it.
    const auto stop = std::find_if(inOrder.begin(), inOrder.end(), [](auto* s) { return s->key == kStopPosition.key; });
    const auto fine = std::find_if(inOrder.begin(), inOrder.end(), [](auto* s) { return s->key == kFineTune.key; });
    // The stop record is always present. For example, [..., Speed, Stop, FineTune, AntiStick] is
    // read as [..., Speed, FineTune, Stop, AntiStick]; without a fine-tune record the order stays
    // as written.
    if (fine != inOrder.end()) std::iter_swap(stop, fine);
    return inOrder;
  }();
  return ReadKeySettings(context_, order, form_, [this](const KeySetting& setting, const KeyValue& value) {
    // The anti-stick record is a byte, so its value is taken as std::uint8_t and handed over as
    // decimal text; a byte 2 becomes "2".
    if (setting.key == kAntiStick.key) antiStick_.applyReadValue(std::to_string(std::get<std::uint8_t>(value)));
  });
}

std::optional<SettingProblem> RowanSettings::check(const SettingValues& values) const {
  if (bluetooth_ && !IsBluetoothPasswordLengthValid(ValueToWrite(values, form_, kBluetoothPassword.name))) {
    return SettingProblem{std::string(kBluetoothPassword.name), BluetoothPasswordLengthMessage(context_.langText)};
  }
  for (const KeySetting& setting : settings_) {
    const std::string value = ValueToWrite(values, form_, setting.name);
    // An anti-stick list that selects nothing sends nothing.
    if (setting.key == kAntiStick.key && value.empty()) continue;
    // A value that converts is fit; the loop stops at the first value that does not.
    if (ControlToKeyValue(setting, value, form_)) continue;
    SettingProblem problem{std::string(setting.name), std::nullopt};
    // Only a number that is not whole gets a message. A list text that is not an item, or a whole
    // number beyond its limits, comes back without one, and ReplacePrintSetting refuses it without
    // showing anything.
    if (setting.kind == Number && !WholeNumber(TrimText(value))) {
      problem.message = NotAWholeNumberMessage(context_.langText, value);
    }
    return problem;
  }
  return std::nullopt;
}

KeySetResult RowanSettings::ReplacePrintSetting(const SettingValues& values) {
  if (const auto problem = check(values)) {
    if (problem->message) ShowParaMessage(context_.messages, *problem->message);
    return KeySetResult::Refused;
  }
  KeyChannel& channel = context_.channel;
  if (!drainAndLog()) return KeySetResult::OpenFailed;
  for (const KeySetting& setting : settings_) {
    const std::string value = ValueToWrite(values, form_, setting.name);
    if (setting.key == kAntiStick.key && value.empty()) continue;
    // The dereference holds because check already converted this same value for this setting.
    const int written = WriteKeySetting(channel, setting, *ControlToKeyValue(setting, value, form_));
    // Only a failed anti-stick write is reported; failures of the other records pass silently and
    // the loop goes on.
    if (written != 0 && setting.key == kAntiStick.key) {
      ShowParaMessage(context_.messages,
                      OptionalWriteFailedMessage(context_.langText, context_.langText(setting.captionKey)));
    }
  }
  switch (DoKeyAction(channel, kDoSaveParamZone)) {
    case ActionResult::Done:
      break;
    case ActionResult::OpenFailed:
      return KeySetResult::OpenFailed;
    case ActionResult::SendFailed:
      return Report(context_.messages, ParaSetFailedMessage(context_.langText), KeySetResult::SendFailed);
  }
  // The port is drained between saving and the reset; a failed drain counts as the port not
  // opening.
  if (!KeyDrain(channel)) return KeySetResult::OpenFailed;
  switch (DoKeyAction(channel, kDoResetPrinter)) {
    case ActionResult::Done:
      break;
    case ActionResult::OpenFailed:
      return KeySetResult::OpenFailed;
    case ActionResult::SendFailed:
      return Report(context_.messages, ParaSetFailedMessage(context_.langText), KeySetResult::SendFailed);
  }
  // Success is shown before the session is closed; the earlier returns do not close it here.
  ShowParaMessage(context_.messages, ParaSetOkMessage(context_.langText));
  channel.KeyClose();
  return KeySetResult::Written;
}

}  // namespace vorn
