/*
 * Builds the Rowan parameter dialog as numbered key records and exchanges them with the printer.
 * The constructor declares each setting in write order and attaches its list items or pairs. From
 * the model it then decides which records are exchanged and which rows are shown. read() creates
 * the printer object, opens the port, may ask the printer for its speed range, then calls
 * ReadParam, which drains the port and reads the records. write() checks the values, writes each
 * exchanged record, then sends "save_param_zone", drains the port and sends "reset_printer".
 */
#include "params/rowan_family.h"

#include "core/text_helpers.h"
#include "models/choice_model_lists.h"
#include "models/code_page_rowan.h"
#include "models/option_lists.h"
#include "models/product_data.h"
#include "protocol/key_commands.h"
#include "protocol/key_names.h"

namespace vorn {

namespace {

constexpr int kDensityTop = 15;
constexpr std::uint8_t kBluetoothNameLength = 12;
constexpr std::uint8_t kBluetoothPasswordReadLength = 6;
constexpr std::uint8_t kBluetoothPasswordWriteLength = 4;
constexpr std::string_view kSpeedRangeCode = "0123000053";

}  // namespace

// The speed range comes from the model lists first; askSpeedRange may replace it later when the
// lists leave the maximum open.
RowanFamily::RowanFamily(const FamilyContext& context)
    : KeyRecordFamily(context, "T_frmParaSet_Rowan"),
      speedRange_(RowanSpeedRangeFromLists(context.prtBasName, context.prtDefName)) {
  SettingSpec name = KeySetting("txtBTName", SettingKind::Text, "_BTName", 104, KeyEncoding::Text);
  // The name record reads and writes the same 12 bytes.
  name.record.readLength = kBluetoothNameLength;
  name.record.writeLength = kBluetoothNameLength;
  SettingSpec password = KeySetting("txtBTPWD", SettingKind::Text, "_BTPWD", 105, KeyEncoding::Text);
  // The password record reads 6 bytes but writes only 4, the length write() requires before
  // anything is sent.
  password.record.readLength = kBluetoothPasswordReadLength;
  password.record.writeLength = kBluetoothPasswordWriteLength;
  SettingSpec paperType =
      KeySetting("cmbDetectMode", SettingKind::ListIndex, "Lang_All_00210093_11", 206, KeyEncoding::Byte);
  paperType.items = {"FormParaSet_Spruce_cmbDetectMode_Item1", "FormParaSet_Spruce_cmbDetectMode_Item2",
                     "FormParaSet_Spruce_cmbDetectMode_Item3"};
  paperType.itemsAreTextKeys = true;
  SettingSpec density =
      KeySetting("cmbDensity", SettingKind::ListIndex, "Lang_All_00210095_11", 203, KeyEncoding::Byte);
  density.items = NumberItems(0, kDensityTop);
  SettingSpec speed =
      KeySetting("cmbPrintSpeed", SettingKind::ListIndex, "Lang_All_00210096_11", 202, KeyEncoding::Byte);
  // Until a maximum is decided (by the model lists here, or by the printer
  // when it is shown) the list keeps "4".."7" whatever the minimum.
  speed.items = speedRange_.maximumDecided ? NumberItems(speedRange_.minimum, speedRange_.maximum)
                                           : NumberItems(RowanSpeedRange{}.minimum, RowanSpeedRange{}.maximum);
  SettingSpec stop =
      KeySetting("txtPrintToStop", SettingKind::Number, "FormParaSet_Yew_lblPrintToStop", 208, KeyEncoding::SignedWord);
  // The stop position runs from -10 to 10; three characters fit the widest value, "-10".
  stop.limits = {-10, 10};
  stop.maxLength = 3;
  SettingSpec fineTune =
      KeySetting("cmbFinetuneHeatingTime", SettingKind::ListIndex, "Lang_All_00210380_11", 240, KeyEncoding::Byte);
  SettingSpec codePage =
      KeySetting("cmbCodepage", SettingKind::ListIndex, "Lang_All_00210218_11", 322, KeyEncoding::Word, true);

  // In the order they are written.
  add(name, KeyValueCodec::Text);
  add(password, KeyValueCodec::Text);
  add(KeySetting("chkSimplePairing", SettingKind::Check, "FormParaSet_Elm_chkSimplePairing", 106, KeyEncoding::Byte),
      KeyValueCodec::SimplePairing);
  add(paperType, KeyValueCodec::RowanPaperType);
  add(density, KeyValueCodec::ItemText);
  add(speed, KeyValueCodec::ItemText);
  add(stop, KeyValueCodec::RowanStop);
  add(fineTune, KeyValueCodec::ItemText);
  addAntiStick();
  add(codePage, KeyValueCodec::Pairs, "Lang_All_00210218_11");
  // Every "getkey" of the family carries KeyRecordMode.
  for (SettingSpec& setting : settings_) setting.record.readUsesRecordMode = true;

  // The fine-tune pairs come from BuildRangePairs; the same PairList is then reused for the code
  // pages.
  PairList pairs;
  BuildRangePairs(&pairs);
  setPairs("cmbFinetuneHeatingTime", std::move(pairs));
  // After the move the list is assigned empty, so FillRowanCodePages starts from a known empty
  // list rather than a moved-from one.
  pairs = {};
  FillRowanCodePages(&pairs, context.prtBasName, ProductChoiceModelLists());
  setPairs("cmbCodepage", std::move(pairs));

  // A model has Bluetooth when its base name is in the "Rowan_WithBT" type list or its definition
  // name is kRowanNameWithBluetooth.
  const bool bluetooth =
      InList(context.prtBasName, context.typeList("Rowan_WithBT")) || context.prtDefName == kRowanNameWithBluetooth;
  // The three Bluetooth records are switched together, which is why bluetoothPage() can test
  // "txtBTName" alone.
  for (const char* control : {"txtBTName", "txtBTPWD", "chkSimplePairing"}) findSetting(control)->exchanged = bluetooth;
  findSetting("cmbFinetuneHeatingTime")->exchanged = context.prtDefName == kRowanNameWithHeatFineTune;
  findSetting("cmbCodepage")->exchanged = context.flags.rowanCodePageRow;

  // The Bluetooth page only with its settings, never the second page; the
  // code-page and fine-tune rows only with theirs; the anti-stick row always,
  // its note only while its list cannot be set.
  setShown("tabsUserParaBt", bluetooth);
  setShown("tabsUserParaB", false);
  for (const char* control : {"edtlbl_Codepage", "cmbCodepage"}) setShown(control, codePageRow());
  for (const char* control : {"finetuneHeatingTime", "finetunerate", "cmbFinetuneHeatingTime"}) {
    setShown(control, fineTuneRow());
  }
  // The note appears only while the anti-stick record is not exchanged.
  setShown("txtSupport_ReleasePaper", !antiStickSettable());
  // The range of the stop position beside its field, in millimetres.
  setNote("Label16", std::to_string(find("txtPrintToStop")->limits.minimum) + "~" +
                         std::to_string(find("txtPrintToStop")->limits.maximum) + text("Lang_All_00210105_11"));
}

ReadReport RowanFamily::read(KeyChannel& channel, const StatusSink&) {
  ReadReport report;
  SelectedPrinter& printer = channel.selected();
  const int created = channel.printers().PrtCreatePrinter(printer.SdkModelName);
  printer.LastPortError = created;
  // When the printer object fails, the report comes back with failed set and the message, and the
  // port is never tried.
  if (created != kPrtOk) {
    report.failed = true;
    report.messages.push_back(CreatePrinterFailedMessage(context().langText, created));
    return report;
  }
  const int opened = channel.printers().PrtOpenPort(printer.CurPortString);
  printer.LastPortError = opened;
  // The port error is shown; outside debug mode the read ends with an empty report, and in debug
  // mode it goes on to the speed range and the records.
  if (opened != kPrtOk) {
    channel.showOpenError(opened);
    if (!context().debugMode) return report;
  }
  askSpeedRange(channel);
  return ReadParam(channel);
}

void RowanFamily::askSpeedRange(KeyChannel& channel) {
  // Nothing is asked when the lists already decided the maximum or the printer's flags lack the
  // speed-range code.
  if (speedRange_.maximumDecided || !context().flags.supported(kSpeedRangeCode)) return;
  // The key session opened here is closed again before ReadParam drains the port.
  if (!channel.KeyOpen()) return;
  const std::string maxSpeed = KeyGetVal(channel, kValMaxSpeed);
  const std::string minSpeed = KeyGetVal(channel, kValMinSpeed);
  channel.KeyClose();
  const auto asked = RowanSpeedRangeFromPrinter(TrimText(maxSpeed), TrimText(minSpeed));
  // An answer RowanSpeedRangeFromPrinter rejects leaves the range and the speed list as the
  // constructor set them.
  if (!asked) return;
  speedRange_ = *asked;
  findSetting("cmbPrintSpeed")->items = NumberItems(speedRange_.minimum, speedRange_.maximum);
  // The old selection may point past the new list, so it is reset to the first item, the minimum
  // speed.
  values_.setIndex("cmbPrintSpeed", 0);
}

ReadReport RowanFamily::ReadParam(KeyChannel& channel) {
  ReadReport report;
  report.opened = drainAndLog(channel);
  // When the drain fails, the report goes back with opened false and no record is read.
  if (!report.opened) return report;
  // The fine-tune is read before the stop position and written after it.
  readKeys(channel,
           {"txtBTName", "txtBTPWD", "chkSimplePairing", "cmbDetectMode", "cmbDensity", "cmbPrintSpeed",
            "cmbFinetuneHeatingTime", "txtPrintToStop", "cmbReleasePaper", "cmbCodepage"},
           report);
  return report;
}

WriteReport RowanFamily::write(KeyChannel& channel) {
  WriteReport report;
  // The password length is checked only when the Bluetooth page is exchanged; the refusal names
  // "txtBTPWD" so the dialog can point at that field.
  if (bluetoothPage() && !IsBluetoothPasswordLengthValid(values_.text("txtBTPWD"))) {
    report.outcome = WriteOutcome::Refused;
    report.messages.push_back(BluetoothPasswordLengthMessage(context().langText));
    report.field = "txtBTPWD";
    return report;
  }
  // Any other unfit value refuses the write before the port is touched.
  if (auto refusal = unfitValueRefusal()) return std::move(*refusal);
  if (!drainAndLog(channel)) {
    report.outcome = WriteOutcome::OpenFailed;
    return report;
  }
  // Records go out in the order the constructor added them; those not exchanged for this model are
  // skipped.
  for (const SettingSpec& setting : settings_) {
    if (!setting.exchanged) continue;
    // Only the anti-stick record reports its failure; the others go on silently.
    if (writeKey(channel, setting) != 0 && setting.control == "cmbReleasePaper") {
      report.messages.push_back(optionalWriteMessage(setting.control));
    }
  }
  // The parameters are saved first and the port drained, then the printer is reset; no drain
  // follows the reset.
  for (const auto& [action, drainAfter] : {std::pair{kDoSaveParamZone, true}, std::pair{kDoResetPrinter, false}}) {
    switch (DoKeyAction(channel, action)) {
      case ActionResult::Done:
        break;
      case ActionResult::OpenFailed:
        report.outcome = WriteOutcome::OpenFailed;
        return report;
      // A failed send stops at once, so after a failed save the reset is never sent.
      case ActionResult::SendFailed:
        report.outcome = WriteOutcome::Failed;
        report.messages.push_back(ParaSetFailedMessage(context().langText));
        return report;
    }
    if (drainAfter && !drainAndLog(channel)) {
      report.outcome = WriteOutcome::OpenFailed;
      return report;
    }
  }
  // The key session is closed only after both actions succeed; the earlier returns do not close it
  // here.
  channel.KeyClose();
  report.messages.push_back(ParaSetOkMessage(context().langText));
  return report;
}

}  // namespace vorn
