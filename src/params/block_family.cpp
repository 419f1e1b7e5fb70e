/*
 * Runs a parameter dialog whose settings all live in one parameter block read from and written to
 * the printer. The constructor builds a SettingSpec and a Codec (slot plus items) for each control
 * of the member table. Model rules then decide which settings are exchanged, editable or shown,
 * and change rules tie the address fields and reprint groups to a leading list. read stores the
 * block in block_, decodes every exchanged setting into values_ and snapshots them as readValues_.
 * write needs that stored block: it checks the values, encodes them onto a copy of it, sends it
 * and keeps the result as the new base. change updates one value and reruns the change rules when
 * a leading list moves.
 */
#include "params/block_family.h"

#include <algorithm>
#include <utility>

#include "core/text_helpers.h"
#include "models/choice_list.h"
#include "models/choice_model_lists.h"
#include "models/choice_pairs.h"
#include "models/code_pages.h"
#include "models/option_lists.h"
#include "models/product_data.h"
#include "params/key_record_family.h"
#include "protocol/key_names.h"

namespace vorn {

namespace {

// What the bytes of a field the dialog does not limit when it loses focus can
// hold: one byte, or a length of 16 bits in dots (8 to the millimetre).
constexpr FieldLimits kByteRange{0, 255};
// 0xFFFF / 8 = 8191 mm, the longest length whose dot count still fits in 16 bits.
constexpr FieldLimits kLengthRange{0, 0xFFFF / 8};
constexpr double kHighestGapVolts = 3.3;
// The flag code that must be supported before the Hazel mode row is exchanged.
constexpr std::string_view kModeRowCode = "0142030002";

// A list's items, plus the flag that is copied into the setting's itemsAreTextKeys.
struct ItemList {
  std::vector<std::string> items;
  bool areTextKeys = false;
};

// Builds an inclusive range of decimal texts: numbers(-15, 15) gives 31 items.
std::vector<std::string> numbers(int first, int last) {
  std::vector<std::string> items;
  for (int number = first; number <= last; ++number) items.push_back(std::to_string(number));
  return items;
}

// The caption of each setting (the window composes its own labels per dialog).
// clang-format off
constexpr std::pair<std::string_view, std::string_view> kCaptions[] = {
    {"cmbBaudRate", "FormParaSet_118_lblBaudRate"},
    {"cmbStopBits", "FormParaSet_118_lblStopBits"},
    {"cmbParity", "FormParaSet_118_lblParity"},
    {"cmbDensity", "FormParaSet_118_lblDensity"},
    {"cmbCodepage", "FormParaSet_118_lblCodepage"},
    {"cmbInternationalCharacter", "FormParaSet_118_lblInternationalCharacter"},
    {"cmbJudgePaperMode", "FormParaSet_118_lblJudgePaperMode"},
    {"cmbProtocolType", "FormParaSet_118_lblProtocolType"},
    {"txtLabelMinLength", "FormParaSet_118_lblLabelMinLength"},
    {"txtMarkMaxLength", "FormParaSet_118_lblMarkMaxLength"},
    {"txtLabelMaxLength", "FormParaSet_118_lblLabelMaxLength"},
    {"gpbPrintType", "FormParaSet_118_gpbPrintType"},
    {"gpbReprintWhenError", "FormParaSet_118_gpbReprintWhenError"},
    {"gpbPrintReprint", "FormParaSet_118_gpbPrintReprint"},
    {"gpbSmallLabel", "FormParaSet_118_gpbSmallLabel"},
    {"gpbAutoPosition", "FormParaSet_118_gpbAutoPosition"},
    {"txtStopPrint", "FormParaSet_118_lblStopPrint1"},
    {"cmbDHCP", "FormParaSet_118_lblDHCP"},
    {"cmbPrintSpeed", "FormParaSet_Ash_lblPrintSpeed"},
    {"cmbHeatAdj", "FormParaSet_Ash_lblHeatAdj"},
    {"txtVoltageBetweenLabelGap", "FormParaSet_Poplar_lblVoltageBetweenLabelGap"},
    {"txtValleyThresholdRate", "FormParaSet_Poplar_lblValleyThresholdRate"},
    {"txtPrintToStop", "FormParaSet_Yew_lblPrintToStop"},
    {"txtHOrigin", "FormParaSet_Yew_lblHOrigin"},
    {"txtVOrigin", "FormParaSet_Yew_lblVOrigin"},
    {"cmbBuzzerSound", "FormParaSet_Yew_lblBuzzerSound"},
    {"cmbBackLight", "FormParaSet_Yew_lblBackLight"},
    {"cmbSenserLoaction", "FormParaSet_Yew_lblSenserLoaction"},
    {"RadioGroup1", "FormParaSet_Yew_gpbPowerProtect"},
    {"cmbDetectMode", "FormParaSet_Spruce_lblDetectMode"},
    {"txtBTName", "_BTName"},
    {"txtBTPWD", "_BTPWD"},
    {"chkSimplePairing", "FormParaSet_Elm_chkSimplePairing"},
};
// clang-format on

std::string captionOf(std::string_view control) {
  // Exact names are tried first. The address fields are matched by prefix, so all parts of one
  // address share a caption. An unknown control gets an empty key.
  for (const auto& [name, caption] : kCaptions) {
    if (name == control) return std::string(caption);
  }
  if (control.starts_with("txtIP")) return "FormParaSet_118_lblIPAddress";
  if (control.starts_with("txtSubnet")) return "FormParaSet_118_lblSubnet";
  if (control.starts_with("txtGateway")) return "FormParaSet_118_lblDefautGateway";
  return {};
}

// Encodings not named here (Index, Speed, Heat, CodePage, CharSet, both paper types and PairId)
// become lists of item indexes.
SettingKind kindOf(BlockEncoding encoding) {
  switch (encoding) {
    case BlockEncoding::Switch:
      return SettingKind::Radio;
    case BlockEncoding::Check:
      return SettingKind::Check;
    case BlockEncoding::Number:
    case BlockEncoding::Octet:
    case BlockEncoding::Length:
      return SettingKind::Number;
    case BlockEncoding::Text:
    case BlockEncoding::Voltage:
      return SettingKind::Text;
    default:
      return SettingKind::ListIndex;
  }
}

// The items of a list the member table leaves open.
ItemList commonItems(std::string_view control, BlockLayout layout) {
  if (control == "cmbBaudRate") return {{"9600", "19200", "38400", "57600", "115200"}};
  if (control == "cmbDensity") return {numbers(0, 15)};
  if (control == "cmbHeatAdj") return {numbers(-15, 15)};
  if (control == "cmbCodepage") {
    ChoiceList box;
    FillCodePageChoice(box);
    return {box.items};
  }
  if (control == "cmbInternationalCharacter") return {IntlCharsetNames()};
  // Layout A lists label first, in the order of its paper-kind table. The other layouts list
  // continuous paper first.
  if (control == "cmbJudgePaperMode" && layout == BlockLayout::A) {
    return {{"_PaperType_Label", "_PaperType_Receipt", "_PaperType_BlackMark"}, true};
  }
  if (control == "cmbJudgePaperMode") return {{"_PaperType_Receipt", "_PaperType_Label", "_PaperType_BlackMark"}, true};
  if (control == "cmbDetectMode") {
    return {{"FormParaSet_Spruce_cmbDetectMode_Item1", "FormParaSet_Spruce_cmbDetectMode_Item2",
             "FormParaSet_Spruce_cmbDetectMode_Item3"},
            true};
  }
  if (control == "cmbSenserLoaction") {
    return {{"FormParaSet_Yew_cmbSenserLoaction_Item1", "FormParaSet_Yew_cmbSenserLoaction_Item2"}, true};
  }
  if (control == "cmbDHCP") return {{"FormParaSet_Ash_cmbDHCP_Item1", "FormParaSet_Ash_cmbDHCP_Item2"}, true};
  if (control == "cmbParity") return {{"None", "Odd", "Even"}};
  if (control == "cmbStopBits") return {{"1", "2"}};
  if (control == "gpbSmallLabel") return {{"_UnSupport", "_Support"}, true};
  if (control == "gpbPrintType") return {{"_PrintType1", "_PrintType2"}, true};
  // Any control not named above gets the disable/enable pair.
  return {{"_Disable", "_Enable"}, true};
}

// True only for a non-empty list whose every item is a paper-type key. Other member-table lists
// count as plain text.
bool itemsAreTextKeys(const std::vector<std::string>& items) {
  return !items.empty() && std::all_of(items.begin(), items.end(),
                                       [](const std::string& item) { return item.starts_with("_PaperType_"); });
}

}  // namespace

// Settings are added in member-table order. Model rules run last because they look settings up by
// name.
BlockFamily::BlockFamily(const BlockMember& member, const FamilyContext& context) : member_(member), context_(context) {
  for (const std::string_view control : member_.settings) addSetting(control);
  if (SettingSpec* dhcp = findSetting("cmbDHCP")) dhcp->leadsOtherLists = true;
  applyModelRules();
}

void BlockFamily::addSetting(std::string_view control) {
  const std::optional<BlockSlot> found = MemberSlot(member_, control);
  // A control with no slot in the member table is left out entirely: it gets no spec, no codec and
  // no value.
  if (!found) return;
  SettingSpec setting{
      .control = std::string(control), .kind = kindOf(found->encoding), .captionKey = captionOf(control)};
  setting.exchange = SettingExchange::Block;
  Codec codec{*found, {}};
  // Items come from the member table first, then from the print-speed list, then from commonItems.
  // The codec keeps its own copy, so a rule can change one side only, as the Hazel mode row does.
  if (setting.kind == SettingKind::ListIndex || setting.kind == SettingKind::Radio) {
    if (const auto* fixed = MemberItems(member_, control)) {
      setting.items = *fixed;
      setting.itemsAreTextKeys = itemsAreTextKeys(*fixed);
    } else if (control == "cmbPrintSpeed") {
      ChoiceList speeds;
      FillPrintSpeedList(speeds, context_.prtBasName, context_.typeList, context_.prtBasName,
                         ProductChoiceModelLists());
      setting.items = speeds.items;
    } else {
      ItemList common = commonItems(control, member_.layout);
      setting.items = std::move(common.items);
      setting.itemsAreTextKeys = common.areTextKeys;
    }
    codec.items = setting.items;
  }
  if (setting.kind == SettingKind::Number) {
    // A field without limits of its own only loses its emptiness when left;
    // what its bytes cannot hold is refused at set, never cut to fit.
    const std::optional<FieldLimits> limits = MemberLimits(member_, control);
    // A Length field without limits of its own accepts 0..8191; any other Number field accepts
    // 0..255.
    setting.limits = limits.value_or(found->encoding == BlockEncoding::Length ? kLengthRange : kByteRange);
    if (!limits) setting.exitCheck = ExitCheck::EmptyToZero;
  }
  if (found->encoding == BlockEncoding::Text) setting.maxLength = static_cast<int>(found->place.size);
  // An address field holds one byte: three digits at most.
  if (found->encoding == BlockEncoding::Octet) setting.maxLength = 3;
  if (control == kBtName && member_.bluetooth) setting.maxLength = static_cast<int>(member_.bluetooth->nameMaxLength);
  // Before any read, text and voltage fields start empty and all other settings start at "0".
  values_.set(control, setting.kind == SettingKind::Text ? std::string() : "0");
  // Codecs are keyed by control name, while settings_ keeps the member-table order used for
  // decoding, encoding and checking.
  codecs_.insert_or_assign(std::string(control), std::move(codec));
  settings_.push_back(std::move(setting));
}

bool BlockFamily::bluetoothEnabled() const {
  const std::string_view dialog = member_.dialog;
  // Walnut checks only its own type list. Spruce also accepts the printer's listed name. Every
  // other dialog uses the SpruceWithBT type list.
  if (dialog == "T_frmParaSet_Walnut") {
    return InList(context_.prtBasName, context_.typeList("Walnut_ParameterSetting_WithBT"));
  }
  const bool sprucesList = InList(context_.prtBasName, context_.typeList("SpruceWithBT"));
  if (dialog == "T_frmParaSet_Spruce") return sprucesList || InList(context_.prtDefName, kSpruceNamesWithBluetooth);
  return sprucesList;
}

void BlockFamily::applyModelRules() {
  const std::string_view dialog = member_.dialog;
  const std::string& model = context_.prtBasName;
  const std::string& listed = context_.prtDefName;
  // Both helpers ignore controls this family has no setting for, so a rule may name a control the
  // dialog lacks.
  const auto exchange = [this](std::string_view control, bool exchanged) {
    if (SettingSpec* setting = findSetting(control)) setting->exchanged = exchanged;
  };
  const auto enable = [this](std::string_view control, bool editable) {
    if (SettingSpec* setting = findSetting(control)) setting->editable = editable;
  };

  // The Bluetooth bytes belong to the dialog only when the model has Bluetooth.
  const bool bluetooth = member_.bluetooth && bluetoothEnabled();
  for (const std::string_view control : {kBtName, kBtPassword, kBtSimplePairing}) exchange(control, bluetooth);
  // Hazel's Bluetooth group and Spruce's Bluetooth rows are shown only with it.
  if (dialog == "T_frmParaSet_Hazel") setShown("gpbBT", bluetooth);
  if (dialog == "T_frmParaSet_Spruce") {
    for (const std::string_view control : {kBtName, kBtPassword, kBtSimplePairing}) setShown(control, bluetooth);
  }

  // "OnlyChinese": the language group is hidden (Yew: the code page disabled).
  if (InList(model, context_.typeList("OnlyChinese"))) {
    const bool yew = dialog == "T_frmParaSet_Yew" || dialog == "T_frmParaSet_Yew_Moss";
    for (const std::string_view control : {"cmbCodepage", "cmbInternationalCharacter"}) {
      // Yew keeps the bytes exchanged but disables the rows. Other dialogs stop exchanging them,
      // so the bytes are written back exactly as read.
      yew ? enable(control, false) : exchange(control, false);
    }
    setShown("gpbLanguage", yew);
  }
  if (dialog == "T_frmParaSet_Linden" && model == kLindenModelWithoutLanguage) {
    enable("cmbCodepage", false);
    enable("cmbInternationalCharacter", false);
  }
  if (dialog == "T_frmParaSet_Pine" || dialog == "T_frmParaSet_Pine_Moss") {
    enable("gpbPrintType", model == kPineModelWithPrintMethod);
  }
  if (dialog == "T_frmParaSet_Walnut") {
    enable("cmbProtocolType", InList(model, context_.typeList("Walnut_ParameterSetting_WithProtocol")));
  }
  if (dialog == "T_frmParaSet_Hazel") {
    // The mode row is active with the printer's function; otherwise (and
    // while no mode is offered) its byte is left as it is.
    PairList pairs;
    BuildModePairs(&pairs, context_.langText, context_.plugin, model, ProductChoiceModelLists());
    exchange("cmbProtocolType", context_.flags.supported(kModeRowCode) && !pairs.empty());
    // Its note is always shown, saying whether the row can be set.
    setNote("txtSupport_ProtocolType", context_.langText(SupportNoteKey(find("cmbProtocolType")->exchanged)));
    // The list shows the pair texts while the codec holds the pair ids in the same order. PairId
    // decoding therefore matches the byte against the ids, and encoding writes the id at the
    // selected position.
    SettingSpec* mode = findSetting("cmbProtocolType");
    mode->items.clear();
    codecs_.at("cmbProtocolType").items.clear();
    for (const auto& [id, text] : pairs) {
      mode->items.push_back(text);
      codecs_.at("cmbProtocolType").items.push_back(id);
    }
    // An inactive row shows no item: its byte is neither read nor written.
    if (!mode->exchanged) values_.set("cmbProtocolType", "");
  }
  if (dialog == "T_frmParaSet_Spruce") {
    // The reprint groups follow the detection mode, also when a file sets both.
    findSetting("cmbDetectMode")->leadsOtherLists = true;
    // Spruce's code page and reprint rows depend on the listed name, and each is hidden whenever
    // it is not exchanged.
    exchange("cmbCodepage", listed != kSpruceOemNameWithoutCodePage);
    exchange("gpbReprintWhenError", !InList(listed, kSpruceNamesWithoutReprintAfterError));
    exchange("gpbPrintReprint", !InList(listed, kSpruceNamesWithoutReprintNotice));
    for (const char* control : {"cmbCodepage", "gpbReprintWhenError", "gpbPrintReprint"}) {
      setShown(control, find(control)->exchanged);
    }
    // These models take their speed list by listed name rather than by model, and the setting and
    // its codec both get the new list.
    if (InList(listed, kSpruceNamesWithOwnSpeeds)) {
      ChoiceList speeds;
      FillPrintSpeedList(speeds, listed, context_.typeList, model, ProductChoiceModelLists());
      findSetting("cmbPrintSpeed")->items = speeds.items;
      codecs_.at("cmbPrintSpeed").items = speeds.items;
    }
  }
  // With the initial values, DHCP and the detection mode sit at item 0. Until a read changes them,
  // the address fields and Spruce's reprint groups take no input.
  applyChangeRules();
}

// The rules that follow a list: the twelve address fields take input only
// while DHCP is not at its first item; Spruce's reprint groups only while the
// detection mode is not at its first item, and never for the models of
// "ReprintDisenable". A control they disable goes back to what was read, the
// value its bytes are written with.
void BlockFamily::applyChangeRules() {
  // Once a block has been read, disabling a control also resets its value to the read one, so an
  // edit made while it was enabled is dropped. Before a read, values are kept.
  const auto takesInput = [this](std::string_view control, bool editable) {
    SettingSpec* setting = findSetting(control);
    if (setting == nullptr) return;
    setting->editable = editable;
    if (!editable && block_) values_.set(control, readValues_.text(control));
  };
  // With DHCP at item 1, all address fields take input. Moving DHCP back to item 0 returns them to
  // the address that was read.
  if (find("cmbDHCP") != nullptr) {
    const bool fixedAddress = values_.index("cmbDHCP") != 0;
    for (const std::string_view control : kAddressFields) takesInput(control, fixedAddress);
  }
  if (member_.dialog != "T_frmParaSet_Spruce") return;
  const bool editable =
      values_.index("cmbDetectMode") != 0 && !InList(context_.prtBasName, context_.typeList("ReprintDisenable"));
  for (const std::string_view control : {"gpbReprintWhenError", "gpbPrintReprint"}) takesInput(control, editable);
}

std::vector<std::string> BlockFamily::rechecksOnExit(std::string_view control) const {
  // In layout A, leaving any field other than the label maximum length has txtStopPrint checked
  // again; other layouts recheck nothing.
  if (member_.layout != BlockLayout::A || control == "txtLabelMaxLength") return {};
  return {"txtStopPrint"};
}

ReadFailureAction BlockReadFailureAction(std::string_view dialog) {
  // A failed read disables setting in Spruce and closes every other dialog.
  return dialog == "T_frmParaSet_Spruce" ? ReadFailureAction::kDisableSet : ReadFailureAction::kCloseDialog;
}

std::optional<BlockSlot> BlockFamily::slot(std::string_view control) const {
  const auto found = codecs_.find(control);
  return found == codecs_.end() ? std::nullopt : std::optional(found->second.slot);
}

void BlockFamily::prepare(KeyChannel& channel) {
  // In Poplar only, and only when a detect callback is given, the detected protocol is stored in
  // the selected channel before the block is read.
  if (member_.dialog == "T_frmParaSet_Poplar" && context_.detectProtocol) {
    channel.selected().CurProtocolType = context_.detectProtocol(channel);
  }
}

ReadReport BlockFamily::read(KeyChannel& channel, const StatusSink&) {
  ReadReport report;
  report.opened = true;
  ParamBlock block{};
  const ParamBlockRead result = ReadParamBlock(channel, block);
  // On failure block_, values_ and readValues_ keep their earlier state, so a write still needs a
  // successful read.
  if (!result.ok()) {
    report.failed = true;
    report.messages.push_back({true, result.text});
    return report;
  }
  block_ = block;
  SplitSetting(block, report.outOfList);
  // The snapshot is taken after decoding and before the change rules run. Controls those rules
  // disable then revert to the values just read, not to those of an earlier read.
  readValues_ = values_;
  applyChangeRules();
  return report;
}

// Settings that are not exchanged keep their current value. An exchanged setting whose byte fits
// no item is reported by name and shows item 0.
void BlockFamily::SplitSetting(const ParamBlock& block, std::vector<std::string>& outOfList) {
  for (const SettingSpec& setting : settings_) {
    if (!setting.exchanged) continue;
    const Codec& codec = codecs_.at(setting.control);
    BlockValue value = DecodeBlockValue(block, codec.slot.encoding, codec.slot.place, codec.items);
    if (value.outOfList) outOfList.push_back(setting.control);
    values_.set(setting.control, std::move(value.value));
  }
}

// Settings that are not exchanged are skipped, which leaves their bytes as they are in the given
// block.
void BlockFamily::ReplacePrintSetting(ParamBlock& block) const {
  for (const SettingSpec& setting : settings_) {
    if (!setting.exchanged) continue;
    const Codec& codec = codecs_.at(setting.control);
    // A control the dialog shows disabled goes back as it was read.
    const bool asRead = block_ && !setting.editable;
    std::string value = (asRead ? readValues_ : values_).text(setting.control);
    // A window has run the field's exit check; a value from elsewhere gets it here.
    if (codec.slot.encoding == BlockEncoding::Voltage) value = checkOnExit(setting, value).text;
    // A voltage of "4" is clamped to "3.3" and written as 4096 steps. An unparseable voltage is
    // written as 0.
    EncodeBlockValue(block, codec.slot.encoding, codec.slot.place, value, codec.items);
  }
}

void BlockFamily::change(std::string_view control, std::string value) {
  values_.set(control, std::move(value));
  // Only these two lists drive other controls, so only they rerun the change rules.
  if (control == "cmbDetectMode" || control == "cmbDHCP") applyChangeRules();
}

FieldExit BlockFamily::checkOnExit(const SettingSpec& setting, std::string_view typed) const {
  if (codecs_.at(setting.control).slot.encoding != BlockEncoding::Voltage) return CheckFieldExit(setting, typed);
  // The gap voltage: an empty field becomes "0", above 3.3 V "3.3", below 0 "0".
  std::string_view text = TrimText(typed);
  if (text.empty()) text = "0";
  double volts = 0;
  if (!ParseVolts(text, volts)) return {std::string(text), false};
  // "4" becomes "3.3" and "-0.5" becomes "0". A text that is not a number keeps its text and is
  // reported as not accepted.
  if (volts > kHighestGapVolts) text = "3.3";
  if (volts < 0) text = "0";
  return {std::string(text)};
}

// For Elm and Walnut, the Bluetooth password length is checked first. After that, the first
// failing setting in member-table order is refused, and its control name is returned so the window
// can point to it.
std::optional<BlockFamily::Refusal> BlockFamily::checkBeforeWrite() const {
  const bool checksPassword = member_.dialog == "T_frmParaSet_Elm" || member_.dialog == "T_frmParaSet_Walnut";
  const SettingSpec* password = find(kBtPassword);
  if (checksPassword && password != nullptr && password->exchanged &&
      !IsBluetoothPasswordLengthValid(values_.text(kBtPassword))) {
    return Refusal{BluetoothPasswordLengthMessage(context_.langText), std::string(kBtPassword)};
  }
  for (const SettingSpec& setting : settings_) {
    // A control shown disabled is written as it was read, whatever it holds.
    if (!TakesInput(setting)) continue;
    const std::string& value = values_.text(setting.control);
    double volts = 0;
    // A voltage only has to parse here, because its range is clamped when it is written.
    if (codecs_.at(setting.control).slot.encoding == BlockEncoding::Voltage) {
      if (!ParseVolts(value, volts)) return Refusal{NotAWholeNumberMessage(context_.langText, value), setting.control};
      continue;
    }
    // Number fields are checked trimmed; other values are checked as typed.
    const std::string_view checked = setting.kind == SettingKind::Number ? TrimText(value) : std::string_view(value);
    if (const auto problem = CheckSettingValue(setting, checked)) {
      return Refusal{SettingProblemMessage(setting, *problem, context_.langText), setting.control};
    }
  }
  return std::nullopt;
}

WriteReport BlockFamily::write(KeyChannel& channel) {
  WriteReport report;
  // Without a read block there is nothing to build on, so the write is refused.
  if (!block_) {
    report.outcome = WriteOutcome::Refused;
    report.messages.push_back(ReadDataFailedMessage(context_.langText));
    return report;
  }
  if (auto refusal = checkBeforeWrite()) {
    report.outcome = WriteOutcome::Refused;
    report.messages.push_back(std::move(refusal->message));
    report.field = std::move(refusal->control);
    return report;
  }
  // Starting from the block as read means bytes owned by no setting, and bytes of settings not
  // exchanged, go back unchanged.
  ParamBlock block = *block_;
  ReplacePrintSetting(block);
  // On failure block_ keeps the read block, so a retry starts from the same base.
  if (!WriteParamBlock(channel, block)) {
    report.outcome = WriteOutcome::Failed;
    report.messages.push_back(ParaSetFailedMessage(context_.langText));
    return report;
  }
  // The written block becomes the base for the next write. readValues_ is left as it was.
  block_ = block;
  // The reset's result is ignored; success is reported as soon as the block has been written.
  if (member_.dialog == "T_frmParaSet_Elm" || member_.dialog == "T_frmParaSet_Walnut") {
    // The block is stored already: the reset only makes the printer take it now.
    static_cast<void>(DoKeyAction(channel, kDoResetPrinter));
  }
  report.messages.push_back(ParaSetOkMessage(context_.langText));
  return report;
}

}  // namespace vorn
