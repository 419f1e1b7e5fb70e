/*
 * Defines the Alder settings as key-record specs added in the order they are written, then gives
 * three lists their pair items and marks each optional row exchanged from the feature flags or the
 * model. `read` opens the port with `PrtOpenPort` and reads the keys in a fixed order. `write`
 * checks the minimum learning length and then every value before anything is sent, opens with
 * `KeyOpen`, writes each exchanged setting and ends with "reset_printer". Shared state is
 * `settings_` and `values_`, which both methods walk.
 */
#include "params/alder_family.h"

#include <utility>

#include "core/text_helpers.h"
#include "models/option_lists.h"
#include "models/product_data.h"
#include "protocol/key_names.h"

namespace vorn {

namespace {

// Also passed to `setIndexBase` for the speed list, whose items are built from this same first
// number.
constexpr int kSpeedBase = 5;
// One source for the field check, the range message and the note beside the field, so all three
// show 8 and 999.
constexpr FieldLimits kMinLearnLengthLimits{8, 999};
constexpr std::string_view kMinLearnLengthCaption = "Lang_All_00210139_11";

// A list of key `key` whose records carry 1.
SettingSpec listSetting(const char* control, const char* caption, std::uint16_t key, std::vector<std::string> items) {
  SettingSpec setting = KeySetting(control, SettingKind::ListIndex, caption, key, KeyEncoding::Byte);
  setting.items = std::move(items);
  return setting;
}

// "Lang_All_00010021_11" with the field's caption and its range, as information.
ParaMessage minLearnLengthRangeMessage(const TextLookup& langText) {
  // The first fill puts the field's caption into the text, then "{1}" becomes 8 and "{2}" becomes
  // 999.
  std::string text = FillPlaceholder(langText("Lang_All_00010021_11"), langText(kMinLearnLengthCaption));
  text = FillPlaceholder(text, std::to_string(kMinLearnLengthLimits.minimum), "{1}");
  return {false, FillPlaceholder(text, std::to_string(kMinLearnLengthLimits.maximum), "{2}")};
}

}  // namespace

AlderFamily::AlderFamily(const FamilyContext& context) : KeyRecordFamily(context, "T_frmParaSet_Alder") {
  SettingSpec stop =
      KeySetting("txtPrintToStop", SettingKind::Number, "Lang_All_00210106_13", 208, KeyEncoding::SignedWord);
  // With a signed word the stop position can be negative, down to -99.
  stop.limits = {-99, 99};
  SettingSpec minLength =
      KeySetting("txtMinStudyPaperLength", SettingKind::Number, "Lang_All_00210139_11", 238, KeyEncoding::Word, true);
  minLength.limits = kMinLearnLengthLimits;
  // Checked when the set button is pressed, not when the field is left: a
  // length out of range is told, never changed into one in range.
  minLength.exitCheck = ExitCheck::None;

  // In the order they are written. Records carry 1, except both records of
  // the reprint switch, the paper type and anti-stick, and the write of the
  // minimum learning length.
  add(listSetting("cmbDensity", "FormParaSet_Yew_lblDensity", 203, NumberItems(0, 15)), KeyValueCodec::ItemIndex);
  add(listSetting("cmbPrintSpeed", "FormParaSet_Ash_lblPrintSpeed", 202, NumberItems(kSpeedBase, 10)),
      KeyValueCodec::ItemIndex);
  setIndexBase("cmbPrintSpeed", kSpeedBase);
  add(listSetting("cmbBaudRate", "FormParaSet_Yew_lblBaudRate", 108,
                  {"4800", "9600", "19200", "38400", "57600", "115200"}),
      KeyValueCodec::ItemIndex);
  add(listSetting("cmbBuzzerSound", "FormParaSet_Yew_lblBuzzerSound", 404, NumberItems(0, 3)),
      KeyValueCodec::ItemIndex);
  add(listSetting("cmbBackLight", "FormParaSet_Yew_lblBackLight", 414, NumberItems(0, 3)), KeyValueCodec::ItemIndex);
  // Added with `AlderStop`, and switched to `AlderStopPlain` further down for the models listed
  // for it, which needs the setting to exist first.
  add(stop, KeyValueCodec::AlderStop);
  add(KeySetting("cmbRePrintSwitch", SettingKind::ListIndex, "Lang_All_00210109_11", 236, KeyEncoding::Byte, true,
                 true),
      KeyValueCodec::Pairs, "Lang_All_00210109_11");
  add(KeySetting("cmbPaperMode", SettingKind::ListIndex, "Lang_All_00210093_11", 206, KeyEncoding::Byte, true, true),
      KeyValueCodec::Pairs, "Lang_All_00210093_11");
  add(KeySetting("cmbCutters", SettingKind::ListIndex, "FormParaSet_Ash_lblCutters", 213, KeyEncoding::Byte),
      KeyValueCodec::Pairs, "FormParaSet_Ash_lblCutter");
  addAntiStick();
  add(minLength, KeyValueCodec::Number);

  // The pair items are attached after every `add`, because `setPairs` finds its setting by control
  // name.
  PairList pairs;
  BuildYesNoPairs(&pairs, context.langText);
  setPairs("cmbRePrintSwitch", std::move(pairs));
  // A moved-from list is valid but unspecified, so it is cleared before it is filled again.
  pairs = {};
  BuildTriPairs(&pairs, context.langText);
  setPairs("cmbPaperMode", std::move(pairs));
  pairs = {};
  BuildOpenClosePairs(&pairs, context.langText);
  setPairs("cmbCutters", std::move(pairs));

  if (InList(context.prtBasName, kAlderModelsWithPlainStopPosition)) {
    setCodec("txtPrintToStop", KeyValueCodec::AlderStopPlain);
  }
  // Whether each optional row is exchanged comes from a feature flag, except the cutter, which
  // only the cutter model exchanges.
  findSetting("cmbRePrintSwitch")->exchanged = context.flags.alderReprintRow;
  findSetting("cmbPaperMode")->exchanged = context.flags.alderPaperTypeRow;
  findSetting("cmbCutters")->exchanged = context.prtBasName == kModelAlderCutter;
  findSetting("txtMinStudyPaperLength")->exchanged = context.flags.alderMinLearnLengthRow;
  // Runs after all four assignments, so each list can be edited exactly when its setting is
  // exchanged.
  for (SettingSpec& setting : settings_) setting.editable = setting.exchanged;
  findSetting("txtPrintToStop")->maxLength = stopMaxLength();
  // Set last, because the note reads whether the minimum learning length is exchanged.
  setNote("txtSupport_MinStudyPaperLength", minLearnLengthNote());
}

std::string AlderFamily::minLearnLengthNote() const {
  if (!exchanged("txtMinStudyPaperLength")) return text("Lang_Pos_00010003_11");
  // Example: "8~999" followed by the unit text.
  return std::to_string(kMinLearnLengthLimits.minimum)
      .append("~")
      .append(std::to_string(kMinLearnLengthLimits.maximum))
      .append(text("Lang_All_00210105_11"));
}

int AlderFamily::stopMaxLength() const {
  // Three characters fit "-99"; with two, only values such as "99" or "-9" can be typed.
  return InList(context().prtBasName, kAlderModelsWithLongStopPosition) ? 3 : 2;
}

ReadReport AlderFamily::read(KeyChannel& channel, const StatusSink&) {
  ReadReport report;
  const int opened = channel.printers().PrtOpenPort(channel.selected().CurPortString);
  // The open result is stored even on success.
  channel.selected().LastPortError = opened;
  // Any result other than `kPrtOk` shows its error and returns a report whose `opened` stays
  // false.
  if (opened != kPrtOk) {
    channel.showOpenError(opened);
    return report;
  }
  report.opened = true;
  // The cutter is read before the paper type and written after it.
  readKeys(channel,
           {"cmbDensity", "cmbPrintSpeed", "cmbBaudRate", "cmbBuzzerSound", "cmbBackLight", "txtPrintToStop",
            "cmbRePrintSwitch", "cmbCutters", "cmbPaperMode", "cmbReleasePaper", "txtMinStudyPaperLength"},
           report);
  return report;
}

WriteReport AlderFamily::write(KeyChannel& channel) {
  WriteReport report;
  // Only checked when the row is exchanged; a true result for the trimmed text refuses the write
  // before the port is opened and names the field.
  if (exchanged("txtMinStudyPaperLength") &&
      CheckSettingValue(*find("txtMinStudyPaperLength"), TrimText(values_.text("txtMinStudyPaperLength")))) {
    report.outcome = WriteOutcome::Refused;
    report.messages.push_back(minLearnLengthRangeMessage(context().langText));
    report.field = "txtMinStudyPaperLength";
    return report;
  }
  // Comes after the length check, so a bad length shows its range message rather than this
  // refusal.
  if (auto refusal = unfitValueRefusal()) return std::move(*refusal);
  // A failed open returns at once: nothing is written and no reset is sent.
  if (!channel.KeyOpen()) {
    report.outcome = WriteOutcome::OpenFailed;
    return report;
  }
  bool optionalFailed = false;
  for (const SettingSpec& setting : settings_) {
    if (!setting.exchanged) continue;
    // After one optional switch failed, the remaining ones are skipped.
    const bool optionalSwitch = optional(setting.control);
    if (optionalSwitch && optionalFailed) continue;
    if (writeKey(channel, setting) != 0 && optionalSwitch) {
      optionalFailed = true;
      report.messages.push_back(optionalWriteMessage(setting.control));
    }
  }
  // The reset is sent whatever the record writes returned; only its own result sets the outcome
  // and message.
  switch (DoKeyAction(channel, kDoResetPrinter)) {
    case ActionResult::Done:
      report.messages.push_back({false, text("msgSRP")});
      break;
    case ActionResult::OpenFailed:
      report.outcome = WriteOutcome::OpenFailed;
      break;
    case ActionResult::SendFailed:
      report.outcome = WriteOutcome::Failed;
      // The send failure is both the outcome and a shown message.
      report.messages.push_back(ParaSetFailedMessage(context().langText));
      break;
  }
  return report;
}

}  // namespace vorn
