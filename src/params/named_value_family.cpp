/*
 * Builds and drives the settings table shared by the Maple and Oak named-value dialogs. The
 * constructor builds one SettingSpec per control, sets which are exchanged and editable from model
 * lists and flags, and then seeds every value. change keeps dependent controls in step: the
 * address fields follow DHCP, the sensor radio follows the paper mode, and density and code pages
 * follow the protocol. The take* helpers turn printer answers into list positions and note
 * controls whose answer matched no item, and finishRead reports them. wordOf, itemText and address
 * turn values back into words, and refusalBeforeWrite checks every exchanged value before any
 * send.
 */
#include "params/named_value_family.h"

#include <algorithm>
#include <utility>

#include "core/text_helpers.h"
#include "models/choice_list.h"
#include "models/choice_model_lists.h"
#include "models/option_lists.h"
#include "models/product_data.h"
#include "protocol/command_builders.h"
#include "protocol/key_commands.h"
#include "protocol/key_names.h"

namespace vorn {

namespace {

// Tear-off range is ±120, or ±90 for models in the IsTealOff90 type list.
constexpr int kTearOffLimit = 120;
constexpr int kTearOffLimit90 = 90;
// Heat adjust items run from -50 to 50 in steps of 5, 21 items in all.
constexpr int kHeatAdjustStep = 5;
constexpr int kHeatAdjustLimit = 50;
constexpr long long kOctetMaximum = 255;

std::vector<std::string> keys(std::initializer_list<const char*> list) { return {list.begin(), list.end()}; }

// Includes last when the step lands on it: numbersFrom(-50, 50, 5) gives "-50", "-45", …, "50";
// first greater than last gives an empty list.
std::vector<std::string> numbersFrom(int first, int last, int step) {
  std::vector<std::string> items;
  for (int value = first; value <= last; value += step) items.push_back(std::to_string(value));
  return items;
}

// Radio items are catalogue keys; name is the named value the setting is asked and sent under.
SettingSpec radio(const char* control, const char* caption, std::vector<std::string> itemKeys, std::string_view name) {
  SettingSpec setting{.control = control, .kind = SettingKind::Radio, .captionKey = caption};
  setting.items = std::move(itemKeys);
  setting.itemsAreTextKeys = true;
  setting.name = std::string(name);
  return setting;
}

// List items are literal texts unless itemsAreTextKeys says they are catalogue keys.
SettingSpec list(const char* control, const char* caption, std::vector<std::string> items, std::string_view name,
                 bool itemsAreTextKeys = false) {
  SettingSpec setting{.control = control, .kind = SettingKind::ListIndex, .captionKey = caption};
  setting.items = std::move(items);
  setting.itemsAreTextKeys = itemsAreTextKeys;
  setting.name = std::string(name);
  return setting;
}

// Number fields may be left empty unless the caller clears mayBeEmpty afterwards, as the tear-off
// field does.
SettingSpec number(const char* control, const char* caption, FieldLimits limits, std::string_view name) {
  SettingSpec setting{.control = control, .kind = SettingKind::Number, .captionKey = caption, .limits = limits};
  setting.mayBeEmpty = true;
  setting.name = std::string(name);
  return setting;
}

SettingSpec textField(const char* control, const char* caption, std::string_view name) {
  SettingSpec setting{.control = control, .kind = SettingKind::Text, .captionKey = caption};
  setting.name = std::string(name);
  return setting;
}

// Any prefix other than txtIP and txtSubnet is taken as the gateway.
const char* addressCaption(std::string_view prefix) {
  if (prefix == "txtIP") return "Lang_All_00010029_11";
  if (prefix == "txtSubnet") return "Lang_All_00210127_12";
  return "Lang_All_00210127_13";
}

// Same fallback to the gateway as addressCaption.
std::string_view addressName(std::string_view prefix) {
  if (prefix == "txtIP") return kValEthIp;
  if (prefix == "txtSubnet") return kValEthMask;
  return kValEthGateway;
}

}  // namespace

// AddressField("txtIP", 1) gives "txtIP1"; each address has fields 1 to 4.
std::string AddressField(std::string_view prefix, int number) {
  return std::string(prefix).append(std::to_string(number));
}

NamedValueFamily::NamedValueFamily(Variant variant, const FamilyContext& context)
    : variant_(variant), context_(context) {
  // The count pairs are built before buildTable, which takes the anti-stick list's items from
  // them; models in kNamesWithAntiStick255 get counts up to 255.
  const ChoiceModelLists lists{.countTo255Models = std::string(kNamesWithAntiStick255)};
  BuildCountPairs(&antiStickPairs_, context_.langText, context_.plugin, context_.prtDefName, lists);
  buildTable();
  // Runs after buildTable because it renames the g5 row, which is built with an empty name.
  takeVersion("");
  for (const SettingSpec& setting : settings_) {
    // Text and number fields start empty, lists and radios at position "0".
    values_.set(setting.control, setting.kind == SettingKind::Text || setting.kind == SettingKind::Number ? "" : "0");
  }
  // With cmbDHCP at item 0 ("ON"), the address fields start read-only.
  applyDhcpRule();
}

bool NamedValueFamily::modelInTypeList(std::string_view key) const {
  return InList(context_.prtBasName, context_.typeList(key));
}

void NamedValueFamily::buildTable() {
  const bool oak = variant_ == Variant::Oak;
  const auto threeWayKeys =
      keys({"FormParaSet_Oak_Locate_None", "FormParaSet_Oak_Locate_Feed", "FormParaSet_Oak_Locate_Calibation"});
  settings_.push_back(radio("gpbReprintWhenError", "FormParaSet_118_gpbReprintWhenError", keys({"_Disable", "_Enable"}),
                            kValReprintAfterError));
  // Oak shows the three locate choices for g5 and for auto-position, and Maple shows two.
  settings_.push_back(radio("g5", "FormParaSet_Oak_i9", oak ? threeWayKeys : keys({"_Disable", "_Enable"}), ""));
  settings_.push_back(
      radio("gpbPrintType", "FormParaSet_118_gpbPrintType", keys({"_PrintType1", "_PrintType2"}), kValSwRibbon));
  settings_.push_back(radio("gpbAutoPosition", "FormParaSet_118_gpbAutoPosition",
                            oak ? threeWayKeys : keys({"_Off", "_On"}), kValMediaPowerUp));
  settings_.push_back(radio("RadioGroup1", "FormParaSet_Maple_SST",
                            keys({"FormParaSet_Maple_SST_1", "FormParaSet_Maple_SST_2"}), kValSensorSelect));
  const long long tearOffLimit = modelInTypeList("IsTealOff90") ? kTearOffLimit90 : kTearOffLimit;
  SettingSpec tearOff = number("txtTearOff", "FormParaSet_Oak_lblTearOff", {-tearOffLimit, tearOffLimit}, kValTearOff);
  // The tear-off field must hold a number, unlike the other number fields.
  tearOff.mayBeEmpty = false;
  settings_.push_back(std::move(tearOff));
  settings_.push_back(list("cmbPrintMode", "Lang_All_00210093_12",
                           keys({"FormParaSet_Oak_cmbPrintMode_Item1", "FormParaSet_Oak_cmbPrintMode_Item2",
                                 "FormParaSet_Oak_cmbPrintMode_Item3"}),
                           kValPrintMode, true));
  settings_.push_back(list("cmbJudgePaperMode", "Lang_All_00210093_11",
                           keys({"_PaperType_Label", "_PaperType_BlackMark", "_PaperType_Receipt"}), kValMediaSensor,
                           true));
  // Starts with TSPL's density range; applyProtocolRule and Maple's read refill it.
  settings_.push_back(list("cmbDensity", "Lang_All_00210095_11", numbersFrom(0, kTsplDensityTop, 1), kValDensity));
  settings_.push_back(list("cmbHeatAdj", "FormParaSet_Ash_lblHeatAdj",
                           numbersFrom(-kHeatAdjustLimit, kHeatAdjustLimit, kHeatAdjustStep), kValHeatAdj));
  ChoiceList speeds;
  FillPrintSpeedList(speeds, context_.prtBasName, context_.typeList, context_.prtBasName, ProductChoiceModelLists());
  settings_.push_back(list("cmbPrintSpeed", "Lang_All_00210096_11", speeds.items, kValSpeed));

  std::vector<std::string> protocols;
  const std::string configured = context_.typeList("OakParaSetProList");
  // A comma-separated OakParaSetProList replaces the default TSC and ZPL items: "A,B" gives "A"
  // and "B", and "A,,B" keeps an empty item between them.
  if (configured.empty()) {
    protocols = {"TSC", "ZPL"};
  } else {
    for (std::size_t from = 0;;) {
      const std::size_t comma = configured.find(',', from);
      protocols.push_back(configured.substr(from, comma == std::string::npos ? comma : comma - from));
      if (comma == std::string::npos) break;
      from = comma + 1;
    }
  }
  // EPL and DPL are appended after the configured items, so which protocol sits at item 2 and
  // beyond depends on the model and the list; applyProtocolRule maps by these positions.
  if (oak) {
    if (InList(context_.prtDefName, kOakNamesWithEpl) || modelInTypeList("HaveEPL")) protocols.emplace_back("EPL");
    if (InList(context_.prtDefName, kOakNamesWithDpl)) protocols.emplace_back("DPL");
  } else if (modelInTypeList("HaveEPL")) {
    protocols.emplace_back("EPL");
  }
  SettingSpec protocol = list("cmbProtocol", "Lang_All_00210004_12", std::move(protocols), kValPpl);
  protocol.leadsOtherLists = true;
  // Oak models in the ProtocolDisable list show the protocol without letting it be changed.
  protocol.editable = !(oak && modelInTypeList("ProtocolDisable"));
  settings_.push_back(std::move(protocol));

  if (oak) {
    const bool hawthorn = context_.prtBasName == kModelHawthorn;
    // Printable size and demo offsets are Oak rows; they are exchanged and editable only on the
    // Hawthorn model, and on other models the rows stay in the table but are skipped.
    for (SettingSpec setting :
         {number("txtZPrintWidth", "FormPrintTextLabel_lblPrintableWidth", {0, 108}, kValPrintWidth),
          number("txtZPrintHeight", "FormPrintTextLabel_lblPrintableHeight", {0, 300}, kValPrintHeight),
          number("txtDRowOffset", "FormPrintTextLabel_lblDRowOffset", {0, 15}, kValDemoStarY),
          number("txtDColumnOffset", "FormPrintTextLabel_lblDColumnOffset", {-15, 15}, kValDemoStarX)}) {
      setting.exchanged = hawthorn;
      setting.editable = hawthorn;
      settings_.push_back(std::move(setting));
    }
  }

  // The code page items are filled at the end of buildTable and again whenever the protocol
  // changes.
  SettingSpec codePages = list("cmbCodepage", "Lang_All_00210218_11", {}, kValCodePage);
  codePages.editable = !(oak && modelInTypeList("OnlyChinese"));
  settings_.push_back(std::move(codePages));
  SettingSpec dhcp = list("cmbDHCP", "FormParaSet_118_lblDHCP", {"ON", "OFF"}, kValEthDhcp);
  // Only Oak models in kModelsWithoutEthDhcp skip DHCP; Maple always exchanges it.
  dhcp.exchanged = !(oak && InList(context_.prtBasName, kModelsWithoutEthDhcp));
  settings_.push_back(std::move(dhcp));
  for (const std::string_view prefix : kAddressPrefixes) {
    const std::string_view without = prefix == "txtIP"       ? kModelsWithoutEthIp
                                     : prefix == "txtSubnet" ? kModelsWithoutEthMask
                                                             : kModelsWithoutEthGateway;
    for (int field = 1; field <= 4; ++field) {
      const std::string control = AddressField(prefix, field);
      // Every octet field is a number from 0 to 255 that shares its address's caption and named
      // value; the four are sent joined through address.
      SettingSpec setting = number(control.c_str(), addressCaption(prefix), {0, kOctetMaximum}, addressName(prefix));
      setting.exchange = SettingExchange::Composed;
      setting.exchanged = !(oak && InList(context_.prtBasName, without));
      settings_.push_back(std::move(setting));
    }
  }
  struct Serial {
    const char* control;
    const char* caption;
    std::vector<std::string> items;
    std::string_view name;
    std::string_view without;
  };
  for (const Serial& serial : {
           Serial{"cmbBaudrate",
                  "Lang_All_00210190_12",
                  {"9600", "19200", "38400", "57600", "115200"},
                  kValComBaud,
                  kModelsWithoutComBaud},
           Serial{"cmbDataBits", "Lang_All_00210190_13", {"7", "8"}, kValComWordlength, kModelsWithoutComWordLength},
           Serial{"cmbStopBits", "Lang_All_00210190_14", {"1", "2"}, kValComStopbits, kModelsWithoutComStopBits},
           Serial{"cmbParity", "Lang_All_00210190_15", {"none", "odd", "even"}, kValComParity, kModelsWithoutComParity},
       }) {
    SettingSpec setting = list(serial.control, serial.caption, serial.items, serial.name);
    // Only Oak models named in the serial setting's list skip it.
    setting.exchanged = !(oak && InList(context_.prtBasName, serial.without));
    settings_.push_back(std::move(setting));
  }

  // Oak decides Bluetooth by the NotHaveBT type list, Maple by its own model list.
  const bool bluetooth =
      oak ? !modelInTypeList("NotHaveBT") : !InList(context_.prtBasName, kMapleModelsWithoutBluetooth);
  SettingSpec name = textField("txtBTName", "Lang_All_00210129_12", kValBtName);
  SettingSpec password = textField("txtBTPWD", "Lang_All_00210129_23", kValBtPwd);
  for (SettingSpec* setting : {&name, &password}) {
    setting->exchanged = bluetooth;
    setting->editable = bluetooth;
    settings_.push_back(std::move(*setting));
  }
  if (!oak) {
    // Maple exchanges and edits the ribbon print type only for its ribbon models; Oak leaves the
    // row as built.
    findSetting("gpbPrintType")->exchanged = InList(context_.prtBasName, kMapleModelsWithRibbon);
    findSetting("gpbPrintType")->editable = findSetting("gpbPrintType")->exchanged;
  }

  std::vector<std::string> options;
  // The list shows the pair texts; reads and writes map between a text and its pair id.
  for (const ChoicePair& pair : antiStickPairs_) options.push_back(pair.text);
  SettingSpec antiStick = list("cmbReleasePaper", "Lang_All_00210024_11", std::move(options), kValStickersTimes);
  // Oak follows the model's anti-stick row, and Maple follows the 0135000001 flag.
  antiStick.exchanged = oak ? context_.flags.oakAntiStickRow : context_.flags.supported("0135000001");
  antiStick.editable = antiStick.exchanged;
  settings_.push_back(std::move(antiStick));

  // TSPL's code pages match the protocol list's first item, which is selected at start.
  fillCodePages(CodePageLanguage::kTspl);
}

// Stores the value first, then recomputes what depends on it; any other control is only stored.
void NamedValueFamily::change(std::string_view control, std::string value) {
  values_.set(control, std::move(value));
  if (control == "cmbDHCP") {
    applyDhcpRule();
  } else if (control == "cmbJudgePaperMode") {
    // Label paper is seen through (transmissive); black mark and continuous paper by reflection.
    values_.setIndex("RadioGroup1", values_.index("cmbJudgePaperMode") == 0 ? 1 : 0);
  } else if (control == "cmbProtocol") {
    applyProtocolRule(values_.index("cmbProtocol"));
  }
}

// The twelve address fields are editable only with DHCP at item 1 ("OFF").
void NamedValueFamily::applyDhcpRule() {
  const bool fixedAddress = values_.index("cmbDHCP") == 1;
  for (const std::string_view prefix : kAddressPrefixes) {
    for (int field = 1; field <= 4; ++field) findSetting(AddressField(prefix, field))->editable = fixedAddress;
  }
}

void NamedValueFamily::applyProtocolRule(int index) {
  // Item 0 takes TSPL's density and code-page lists, item 1 ZPL's. Oak gives
  // item 2 EPL's code pages with TSPL's density list, and ZPL's lists to the
  // items after it; Maple gives EPL's lists to item 2 and after.
  const bool oak = variant_ == Variant::Oak;
  const bool zpl = index == 1 || (oak && index >= 3);
  const CodePageLanguage language = index == 0 ? CodePageLanguage::kTspl
                                    : zpl      ? CodePageLanguage::kZpl
                                               : CodePageLanguage::kEpl;
  // Traced: Oak item 2 is EPL and gets TSPL's density list with position 7 selected, while Maple
  // item 2 is EPL and gets the other list with position 15 selected.
  if (language == CodePageLanguage::kTspl || (oak && language == CodePageLanguage::kEpl)) {
    fillDensity(kTsplDensityTop, 7);
  } else {
    fillDensity(kOtherDensityTop, 15);
  }
  const std::string_view restoringWord = language == CodePageLanguage::kTspl  ? "TSC"
                                         : language == CodePageLanguage::kZpl ? "ZPL"
                                                                              : "EPL";
  fillCodePages(language);
  // The code page read earlier is reselected only when the printer's stored protocol word equals
  // this language's word; otherwise the first code page is selected.
  if (protocolWord_ == restoringWord) {
    takeCodePage(codePage_);
  } else {
    values_.setIndex("cmbCodepage", 0);
  }
}

std::string NamedValueFamily::ask(KeyChannel& channel, std::string_view name) const { return KeyGetVal(channel, name); }

// The cover-close setting is asked under a name that depends on the version answer, so the g5 row
// is renamed whenever a version is taken.
void NamedValueFamily::takeVersion(std::string_view version) {
  coverCloseName_ = CoverCloseName(version);
  findSetting("g5")->name = coverCloseName_;
}

void NamedValueFamily::takeWord(std::string_view control, std::string_view answer, const WordTable& table) {
  const WordReading reading = ReadWord(table, answer);
  values_.setIndex(control, reading.index);
  // The index ReadWord gives is kept either way; only a non-empty unknown answer is noted, so an
  // empty answer flags nothing.
  if (!reading.known && !answer.empty()) noteOutOfList(control);
}

void NamedValueFamily::takeListText(std::string_view control, std::string_view answer) {
  ChoiceList box{find(control)->items, -1};
  SelectChoiceNoCase(box, answer);
  // No match selects item 0; the separate case-insensitive check decides whether to note it, so
  // "ODD" counts as found in cmbParity.
  values_.setIndex(control, std::max(box.selected, 0));
  const std::string lowered = AsciiLower(answer);
  const bool found = std::any_of(box.items.begin(), box.items.end(),
                                 [&](const std::string& item) { return AsciiLower(item) == lowered; });
  if (!found && !answer.empty()) noteOutOfList(control);
}

void NamedValueFamily::takeAddress(std::string_view fieldPrefix, std::string_view answer) {
  const auto fields = SplitAddress(answer);
  // An answer SplitAddress rejects leaves all four fields unchanged.
  if (!fields) return;
  for (int field = 1; field <= 4; ++field) {
    values_.set(AddressField(fieldPrefix, field), (*fields)[static_cast<std::size_t>(field - 1)]);
  }
}

void NamedValueFamily::takeAntiStick(std::string_view answer, ReadReport& report) {
  const std::string caption = text("Lang_All_00210024_11");
  // An empty answer keeps the current selection and only adds the optional read message, which
  // does not stop the read.
  if (answer.empty()) {
    report.messages.push_back(OptionalReadFailedMessage(context_.langText, caption));
    return;
  }
  const auto [found, optionText] = PairTextById(answer, &antiStickPairs_);
  ChoiceList box{find("cmbReleasePaper")->items, -1};
  // An id with no pair, or a pair text with no item, selects item 0 and is noted.
  if (found && SelectChoiceByText(box, optionText)) {
    values_.setIndex("cmbReleasePaper", box.selected);
  } else {
    values_.setIndex("cmbReleasePaper", 0);
    noteOutOfList("cmbReleasePaper");
  }
}

void NamedValueFamily::takeProtocol(std::string_view printerWord, std::string_view shownWord,
                                    std::string_view tsplItemText) {
  ChoiceList box{find("cmbProtocol")->items, -1};
  SelectChoiceNoCase(box, shownWord);
  values_.setIndex("cmbProtocol", std::max(box.selected, 0));
  // The printer's own word names the item as well as the one shown for it:
  // "tsc" is the "TSC" item even where it is shown as "tspl".
  const std::string selected = AsciiLower(itemText("cmbProtocol"));
  // A selected item that matches either the shown word or the printer's word counts as found; an
  // empty printer answer is never noted.
  if (!printerWord.empty() && selected != AsciiLower(shownWord) && selected != AsciiLower(printerWord)) {
    noteOutOfList("cmbProtocol");
  }
  const std::string item = itemText("cmbProtocol");
  // The selected item's text picks the code pages: tsplItemText chooses TSPL, "ZPL" chooses ZPL,
  // and anything else chooses EPL.
  if (item == tsplItemText) {
    fillCodePages(CodePageLanguage::kTspl);
  } else if (item == "ZPL") {
    fillCodePages(CodePageLanguage::kZpl);
  } else {
    fillCodePages(CodePageLanguage::kEpl);
  }
}

void NamedValueFamily::takeCodePage(std::string_view answer) {
  ChoiceList box{find("cmbCodepage")->items, -1};
  SelectChoiceByCode(box, answer);
  values_.setIndex("cmbCodepage", std::max(box.selected, 0));
  // Selection goes by SelectChoiceByCode; the note depends on whether any item's lower-cased code
  // equals the answer exactly.
  const bool found = std::any_of(box.items.begin(), box.items.end(),
                                 [&](const std::string& item) { return AsciiLower(CodePageOfItem(item)) == answer; });
  if (!found && !answer.empty()) noteOutOfList("cmbCodepage");
}

// Replaces the items with "0" to highest and selects by position: highest 15 gives 16 items.
void NamedValueFamily::fillDensity(int highest, int selected) {
  setItems("cmbDensity", numbersFrom(0, highest, 1));
  values_.setIndex("cmbDensity", selected);
}

void NamedValueFamily::fillCodePages(CodePageLanguage language) {
  ChoiceList box;
  FillLanguageCodePages(box, language);
  setItems("cmbCodepage", std::move(box.items));
}

void NamedValueFamily::setItems(std::string_view control, std::vector<std::string> items) {
  findSetting(control)->items = std::move(items);
}

void NamedValueFamily::noteOutOfList(std::string_view control) { outOfList_.emplace_back(control); }

void NamedValueFamily::finishRead(ReadReport& report, bool withStatus) {
  report.outOfList = std::move(outOfList_);
  // The moved-from vector is cleared so the next read starts with no noted controls.
  outOfList_.clear();
  std::string status = withStatus ? text("Lang_All_00210099_53") : std::string();
  if (!report.outOfList.empty()) {
    std::string captions;
    for (const std::string& control : report.outOfList) {
      if (!captions.empty()) captions.append(", ");
      // Every noted control comes from the table, so find succeeds.
      captions.append(text(find(control)->captionKey));
    }
    if (!status.empty()) status.append(" ");
    // Example: two noted controls give their captions joined as "A, B" in the out-of-list text,
    // after the status text when there is one.
    status.append(FillPlaceholder(text("Lang_ParaSet_OutOfList"), captions));
  }
  report.status = std::move(status);
}

void NamedValueFamily::sendLower(KeyChannel& channel, std::string_view name, std::string_view value) const {
  // A setting is sent without waiting for an answer; the printer reports nothing per setting.
  static_cast<void>(KeySetValLower(channel, name, value));
}

// Sends the value through KeySetVal rather than KeySetValLower; the result is ignored, as in
// sendLower.
void NamedValueFamily::sendAsTyped(KeyChannel& channel, std::string_view name, std::string_view value) const {
  static_cast<void>(KeySetVal(channel, name, value));
}

std::string NamedValueFamily::wordOf(std::string_view control, const WordTable& table) const {
  // Maps the stored position back to the word the printer uses for it.
  return WordOfIndex(table, values_.index(control));
}

std::string NamedValueFamily::itemText(std::string_view control) const {
  const SettingSpec* setting = find(control);
  const int index = values_.index(control);
  // A missing control or a position outside the items gives an empty text instead of indexing past
  // the list.
  if (setting == nullptr || index < 0 || index >= static_cast<int>(setting->items.size())) return {};
  return setting->items[static_cast<std::size_t>(index)];
}

std::optional<std::string> NamedValueFamily::address(std::string_view fieldPrefix) const {
  std::array<std::string, 4> fields;
  for (int field = 1; field <= 4; ++field) {
    fields[static_cast<std::size_t>(field - 1)] = values_.text(AddressField(fieldPrefix, field));
  }
  // Nothing comes back when JoinAddress rejects the four fields, and callers then skip the
  // address.
  return JoinAddress(fields);
}

void NamedValueFamily::sendAntiStick(KeyChannel& channel, WriteReport& report) const {
  auto [found, value] = PairIdByText(itemText("cmbReleasePaper"), &antiStickPairs_);
  // A found id whose send returns zero ends quietly; a missing id or a non-zero result adds the
  // optional write message.
  if (found && !KeySetValLower(channel, kValStickersTimes, value)) return;
  report.messages.push_back(OptionalWriteFailedMessage(context_.langText, text("Lang_All_00210024_11")));
}

void NamedValueFamily::sendLastSettings(KeyChannel& channel, const WordTable& coverCloseWords,
                                        WriteReport& report) const {
  // These settings are sent in this order for both variants; only the cover-close words differ.
  sendLower(channel, kValSensorSelect, wordOf("RadioGroup1", SensorWords()));
  sendLower(channel, coverCloseName_, wordOf("g5", coverCloseWords));
  sendLower(channel, kValPrintMode, wordOf("cmbPrintMode", PrintModeWords()));
  sendLower(channel, kValTearOff, values_.text("txtTearOff"));
  if (exchanged("cmbReleasePaper")) sendAntiStick(channel, report);
}

std::optional<WriteReport> NamedValueFamily::refusalBeforeWrite() const {
  const auto refused = [](ParaMessage message, std::string_view control) {
    WriteReport report;
    report.outcome = WriteOutcome::Refused;
    report.messages.push_back(std::move(message));
    report.field = std::string(control);
    return report;
  };
  // The Bluetooth password length is checked first; after that, the first exchanged value in table
  // order that IsSendableValue rejects names the refused field.
  if (exchanged("txtBTPWD") && !passwordFits())
    return refused(BluetoothPasswordLengthMessage(context_.langText), "txtBTPWD");
  for (const SettingSpec& setting : settings_) {
    // A quote or line break would end the setval early and let the rest act as a command; the
    // key channel refuses such a value, so it is caught here, before any setting is sent.
    if (setting.exchanged && !IsSendableValue(values_.text(setting.control))) {
      return refused(ParaMessage{true, FillPlaceholder(text("_Err_ParaSetValueChars"), text(setting.captionKey))},
                     setting.control);
    }
  }
  return std::nullopt;
}

// The length rule itself is IsBluetoothPasswordLengthValid's; only the current field text is
// passed.
bool NamedValueFamily::passwordFits() const { return IsBluetoothPasswordLengthValid(values_.text("txtBTPWD")); }

}  // namespace vorn
