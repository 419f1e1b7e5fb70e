/*
 * Implements the Oak settings dialog on top of the shared named-value family. The constructor
 * decides which pages and fields are shown. `prepare` must run before `read` or `write`, because
 * it stores the dpi answer that the millimetre-to-dot conversions of Hawthorn's four fields depend
 * on. `read` asks each setting in a fixed order, reports a status line for each step, then closes
 * the port and builds the report. `write` refuses bad input before opening the port, sends the
 * settings in order, saves them in the printer and then resets the printer.
 */
#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <utility>

#include "core/text_helpers.h"
#include "models/product_data.h"
#include "params/named_value_family.h"
#include "protocol/key_commands.h"
#include "protocol/key_names.h"

namespace vorn {

namespace {

constexpr int kSaveParamWaitMs = 1000;

// One of Hawthorn's four fields in millimetres, exchanged in dots.
struct DotField {
  const char* control;
  std::string_view name;
  // The largest and smallest millimetres sent: a field beyond them is set to them first.
  long long highest;
  // The default lower bound lets std::clamp limit only from above. Only the column offset has a
  // real lower bound of -15.
  long long lowest = std::numeric_limits<long long>::min();
};

constexpr DotField kWidth{"txtZPrintWidth", kValPrintWidth, 108};
constexpr DotField kHeight{"txtZPrintHeight", kValPrintHeight, 300};
constexpr DotField kRowOffset{"txtDRowOffset", kValDemoStarY, 15};
constexpr DotField kColumnOffset{"txtDColumnOffset", kValDemoStarX, 15, -15};

// The whole text must be a number; for example, "12a" and " 12" give nothing. A leading '-' is
// accepted.
std::optional<long long> wholeNumber(std::string_view text) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// `T_frmParaSet_Oak`: the most complete named-value dialog, with a status
// line during its read, Hawthorn's fields in millimetres, and a save of the
// settings in the printer before it restarts.
class OakFamily final : public NamedValueFamily {
 public:
  // The save and load buttons follow the model name. The Hawthorn labels instead follow whether
  // the width field is exchanged for this printer.
  explicit OakFamily(const FamilyContext& context) : NamedValueFamily(Variant::Oak, context) {
    const std::string& model = context.prtBasName;
    const bool hawthornListed = context.prtDefName == kModelHawthorn;
    setShown("btnSave", hawthornListed);
    setShown("btnLoad", hawthornListed);
    for (const char* label : {"lblZPrintWidth", "lblZPrintHeight", "lblDRowOffset", "lblDColumnOffset"}) {
      setShown(label, hawthorn());
    }
    setShown("tabsEthernetSetting", !InList(model, kModelsWithoutEthernetPage));
    setShown("tabsCOM", !InList(model, kModelsWithoutSerialPage));
    setShown("tabsUserParaBt", !modelInTypeList("NotHaveBT"));
    setShown("gpbLanguage", !modelInTypeList("OnlyChinese"));
    // The second page holds the anti-stick row alone: shown when the row is placed.
    setShown("tabsUserParaB", exchanged("cmbReleasePaper") || context.debugMode);
    for (const char* widget : {"lblReleasePaper", "cmbReleasePaper", "txtTip_ReleasePaper"}) {
      setShown(widget, exchanged("cmbReleasePaper"));
    }
  }

  std::string_view dialog() const override { return "T_frmParaSet_Oak"; }

  // The dialog asks "dpi" when it is created, on the connection the main
  // window left open; the length unit is millimetres.
  void prepare(KeyChannel& channel) override { dpi_ = ask(channel, kValDpi); }

  ReadReport read(KeyChannel& channel, const StatusSink& status) override {
    ReadReport report;
    report.opened = channel.KeyOpen();
    if (!report.opened) return report;
    const auto step = [&](std::string_view captionKey) {
      if (status) status(FillPlaceholder(text("Lang_All_00210207_16"), text(captionKey)));
    };
    // These four are asked before any status line is shown, and the status is cleared afterwards.
    if (hawthorn()) {
      for (const DotField& field : {kWidth, kHeight, kRowOffset, kColumnOffset})
        takeDots(field, ask(channel, field.name));
    }
    if (status) status({});
    step("Lang_All_00210004_12");
    const std::string language = ask(channel, kValPpl);
    // The density list is rebuilt here with item 0 selected, before the density answer below
    // selects its item. Its range depends on this first "ppl" answer: 0..30 for zpl or epl,
    // otherwise 0..15.
    fillDensity(language == "zpl" || language == "epl" ? kOtherDensityTop : kTsplDensityTop, 0);
    step("Lang_All_00210179_13");
    takeVersion(ask(channel, kValVersion));
    if (exchanged("txtBTName")) {
      step("Lang_All_00210129_11");
      if (!ask(channel, kValBtMac).empty()) {
        step("Lang_All_00210129_12");
        values_.set("txtBTName", ShortenBluetoothName(ask(channel, kValBtName)));
        step("Lang_All_00210129_23");
        values_.set("txtBTPWD", ask(channel, kValBtPwd));
      }
    }
    step("FormParaSet_118_gpbAutoPosition");
    takeWord("gpbAutoPosition", ask(channel, kValMediaPowerUp), OakAutoPositionWords());
    step("FormParaSet_118_gpbPrintType");
    takeWord("gpbPrintType", ask(channel, kValSwRibbon), OffOnWords());
    step("FormParaSet_118_gpbReprintWhenError");
    takeWord("gpbReprintWhenError", ask(channel, kValReprintAfterError), OffOnWords());
    step("Lang_All_00210093_11");
    takeWord("cmbJudgePaperMode", ask(channel, kValMediaSensor), PaperTypeWords());
    step("Lang_All_00210095_11");
    takeListText("cmbDensity", ask(channel, kValDensity));
    if (exchanged("cmbDHCP")) {
      step("FormParaSet_118_lblDHCP");
      takeWord("cmbDHCP", ask(channel, kValEthDhcp), DhcpWords());
      // Runs the change rules on the value just read, so the address fields follow the printer's
      // DHCP choice during the read.
      change("cmbDHCP", values_.text("cmbDHCP"));
    }
    for (const std::string_view prefix : kAddressPrefixes) {
      const SettingSpec& first = *find(AddressField(prefix, 1));
      if (!first.exchanged) continue;
      step(first.captionKey);
      takeAddress(prefix, ask(channel, first.name));
    }
    step("FormParaSet_Ash_lblHeatAdj");
    takeListText("cmbHeatAdj", ask(channel, kValHeatAdj));
    step("Lang_All_00210096_11");
    takeListText("cmbPrintSpeed", ask(channel, kValSpeed));
    step("Lang_All_00210004_12");
    const std::string printerWord = ask(channel, kValPpl);
    protocolWord_ = printerWord;
    // The answer kept from the printer still goes to takeProtocol as `printerWord`, so a shown
    // "tspl" is not noted as out of the list.
    if (!InList(context().prtBasName, kModelsKeepingTsc) && protocolWord_ == "tsc") protocolWord_ = "tspl";
    takeProtocol(printerWord, protocolWord_, "TSC");
    step("Lang_All_00210218_11");
    codePage_ = ask(channel, kValCodePage);
    takeCodePage(codePage_);
    for (const char* control : {"cmbBaudrate", "cmbDataBits", "cmbStopBits", "cmbParity"}) {
      const SettingSpec& setting = *find(control);
      if (!setting.exchanged) continue;
      step(setting.captionKey);
      takeListText(control, ask(channel, setting.name));
    }
    step("Lang_All_00210093_12");
    takeWord("cmbPrintMode", ask(channel, kValPrintMode), PrintModeWords());
    step("FormParaSet_Oak_lblTearOff");
    values_.set("txtTearOff", ask(channel, kValTearOff));
    step("FormParaSet_Maple_SST");
    takeWord("RadioGroup1", ask(channel, kValSensorSelect), SensorWords());
    step("FormParaSet_Oak_i9");
    // `coverCloseName_` was set by the version answer read above, so the version must be asked
    // before this step.
    takeWord("g5", ask(channel, coverCloseName_), OakCoverCloseWords());
    if (exchanged("cmbReleasePaper")) {
      step("Lang_All_00210024_11");
      takeAntiStick(ask(channel, kValStickersTimes), report);
    }
    // The port is closed before the report is finished, and the final status replaces the last
    // step's caption.
    channel.KeyClose();
    finishRead(report, true);
    if (status) status(report.status);
    return report;
  }

  WriteReport write(KeyChannel& channel) override {
    if (auto refusal = refusalBeforeWrite()) return std::move(*refusal);
    WriteReport report;
    // Both checks return before the port is opened, so nothing reaches the printer when a field is
    // refused.
    if (const auto field = fieldNotANumber()) {
      report.outcome = WriteOutcome::Refused;
      report.messages.push_back(NotAWholeNumberMessage(context().langText, values_.text(*field)));
      report.field = *field;
      return report;
    }
    if (!channel.KeyOpen()) {
      report.outcome = WriteOutcome::OpenFailed;
      return report;
    }
    std::string protocol = itemText("cmbProtocol");
    // This reverses the read's renaming, so the printer receives "tsc" again.
    if (protocol == "tspl") protocol = "tsc";
    sendLower(channel, kValPpl, protocol);
    if (exchanged("txtBTName")) {
      sendAsTyped(channel, kValBtName, values_.text("txtBTName"));
      sendLower(channel, kValBtPwd, values_.text("txtBTPWD"));
    }
    sendLower(channel, kValMediaPowerUp, wordOf("gpbAutoPosition", OakAutoPositionWords()));
    sendLower(channel, kValSwRibbon, wordOf("gpbPrintType", OffOnWords()));
    sendLower(channel, kValReprintAfterError, wordOf("gpbReprintWhenError", OffOnWords()));
    sendLower(channel, kValCodePage, CodePageOfItem(itemText("cmbCodepage")));
    sendLower(channel, kValMediaSensor, wordOf("cmbJudgePaperMode", PaperTypeWords()));
    sendLower(channel, kValDensity, itemText("cmbDensity"));
    if (hawthorn()) {
      sendDots(channel, kWidth);
      sendDots(channel, kHeight);
    }
    // The printer takes the printable area before the offsets inside it.
    static_cast<void>(KeyDo(channel, kDoDemoLogicArea));
    // The port is opened again after the area command. If that open fails, the settings sent
    // before it have already reached the printer.
    if (!channel.KeyOpen()) {
      report.outcome = WriteOutcome::OpenFailed;
      return report;
    }
    if (hawthorn()) {
      sendDots(channel, kRowOffset);
      sendDots(channel, kColumnOffset);
    }
    if (exchanged("cmbDHCP")) sendLower(channel, kValEthDhcp, wordOf("cmbDHCP", DhcpWords()));
    // Index 1 is "off" in DhcpWords, so fixed addresses are sent only when DHCP is off. Each
    // address is sent only if all four of its fields are filled.
    if (values_.index("cmbDHCP") == 1) {
      for (const std::string_view prefix : kAddressPrefixes) {
        const SettingSpec& first = *find(AddressField(prefix, 1));
        if (!first.exchanged) continue;
        if (const auto value = address(prefix)) sendLower(channel, first.name, *value);
      }
    }
    sendLower(channel, kValHeatAdj, itemText("cmbHeatAdj"));
    sendLower(channel, kValSpeed, itemText("cmbPrintSpeed"));
    for (const char* control : {"cmbBaudrate", "cmbDataBits", "cmbStopBits", "cmbParity"}) {
      if (exchanged(control)) sendLower(channel, find(control)->name, itemText(control));
    }
    sendLastSettings(channel, OakCoverCloseWords(), report);
    // Saving, waiting, closing and then resetting keep the stored settings from being lost when
    // the printer restarts.
    static_cast<void>(KeyDoEx(channel, kDoSaveParam, false));
    // The printer stores its settings before it may restart.
    channel.clock().sleepMs(kSaveParamWaitMs);
    channel.KeyClose();
    static_cast<void>(KeyDo(channel, kDoResetPrinter));
    return report;
  }

  const std::string& dpi() const { return dpi_; }

 private:
  // Being Hawthorn depends on whether the width field is exchanged, not on the model name.
  bool hawthorn() const { return exchanged(kWidth.control); }

  // An answer that is not a whole number leaves the field empty. At "203", an answer of "832"
  // shows 104.
  void takeDots(const DotField& field, std::string_view answer) {
    const auto dots = wholeNumber(answer);
    values_.set(field.control, dots ? std::to_string(DotsToMillimetres(dpi_, *dots)) : std::string());
  }

  // A field that is not empty is set to its limit when beyond it, then sent in dots.
  void sendDots(KeyChannel& channel, const DotField& field) {
    const auto millimetres = wholeNumber(std::string(TrimText(values_.text(field.control))));
    if (!millimetres) return;
    const long long sent = std::clamp(*millimetres, field.lowest, field.highest);
    if (sent != *millimetres) values_.set(field.control, std::to_string(sent));
    sendLower(channel, field.name, std::to_string(MillimetresToDots(dpi_, sent)));
  }

  // The first field whose text the write would have to take as a number and cannot.
  std::optional<std::string> fieldNotANumber() const {
    if (!hawthorn()) return std::nullopt;
    for (const DotField& field : {kWidth, kHeight, kRowOffset, kColumnOffset}) {
      const std::string_view trimmed = TrimText(values_.text(field.control));
      if (!trimmed.empty() && !wholeNumber(trimmed)) return std::string(field.control);
    }
    return std::nullopt;
  }

  std::string dpi_;
};

}  // namespace

std::unique_ptr<SettingsFamily> MakeOakFamily(const FamilyContext& context) {
  return std::make_unique<OakFamily>(context);
}

}  // namespace vorn
