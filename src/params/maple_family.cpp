/*
 * Runs the Maple variant of the named-value dialog on top of NamedValueFamily's table. The
 * constructor shows or hides groups by model lists and flags. read opens the port, asks each
 * setting by its name and feeds the answers to the shared take* helpers, then closes and hands
 * unmatched answers to finishRead. write first runs refusalBeforeWrite, so a value that cannot be
 * sent stops everything before the port opens. It then sends in a fixed order, closes the port and
 * resets the printer.
 */
#include <utility>

#include "core/text_helpers.h"
#include "models/product_data.h"
#include "params/named_value_family.h"
#include "protocol/key_commands.h"
#include "protocol/key_names.h"

namespace vorn {

namespace {

// `T_frmParaSet_Maple`: the older named-value dialog. It reads on the port it
// opens when shown and writes without asking the printer to save: the printer
// keeps each value as it is set.
class MapleFamily final : public NamedValueFamily {
 public:
  explicit MapleFamily(const FamilyContext& context) : NamedValueFamily(Variant::Maple, context) {
    setShown("gpbLanguage", !modelInTypeList("OnlyChinese"));
    setShown("tabsB", context.flags.supported("9902010002"));
    // The stop position's range beside its field ("-120~+120").
    const std::string limit = std::to_string(find("txtTearOff")->limits.maximum);
    setNote("Label3", std::string("-").append(limit).append("~+").append(limit));
  }

  std::string_view dialog() const override { return "T_frmParaSet_Maple"; }

  void prepare(KeyChannel& /*channel*/) override {}

  ReadReport read(KeyChannel& channel, const StatusSink& /*status*/) override {
    ReadReport report;
    report.opened = channel.KeyOpen();
    // On a failed open the report comes back with opened false and nothing else filled.
    if (!report.opened) return report;
    // The version answer decides the name the cover-close setting g5 is asked and sent under, so
    // it comes before that setting.
    takeVersion(ask(channel, kValVersion));
    // The density list's top depends on whether the printer answers "zpl"; item 0 is selected
    // until the cmbDensity answer below replaces it.
    fillDensity(ask(channel, kValPpl) == "zpl" ? kOtherDensityTop : kTsplDensityTop, 0);
    if (exchanged("txtBTName")) {
      // Name and password are only read when the MAC answer is non-empty; without Bluetooth both
      // fields are blanked so no old values stay shown.
      if (!ask(channel, kValBtMac).empty()) {
        values_.set("txtBTName", ShortenBluetoothName(ask(channel, kValBtName)));
        values_.set("txtBTPWD", ask(channel, kValBtPwd));
      }
    } else {
      values_.set("txtBTName", "");
      values_.set("txtBTPWD", "");
    }
    if (exchanged("gpbPrintType")) takeWord("gpbPrintType", ask(channel, kValSwRibbon), OffOnWords());
    takeWord("gpbAutoPosition", ask(channel, kValMediaPowerUp), MapleAutoPositionWords());
    takeWord("gpbReprintWhenError", ask(channel, kValReprintAfterError), OffOnWords());
    takeWord("cmbJudgePaperMode", ask(channel, kValMediaSensor), PaperTypeWords());
    takeListText("cmbDensity", ask(channel, kValDensity));
    takeWord("cmbDHCP", ask(channel, kValEthDhcp), DhcpWords());
    // Going through change reapplies the DHCP rule, so the address fields' editability follows the
    // answer just read.
    change("cmbDHCP", values_.text("cmbDHCP"));
    for (const std::string_view prefix : kAddressPrefixes) {
      // Each address is asked under the name of its first octet field; an answer SplitAddress
      // rejects leaves the four fields as they were.
      takeAddress(prefix, ask(channel, find(AddressField(prefix, 1))->name));
    }
    takeListText("cmbHeatAdj", ask(channel, kValHeatAdj));
    takeListText("cmbPrintSpeed", ask(channel, kValSpeed));
    const std::string printerWord = ask(channel, kValPpl);
    // The printer's "tsc" is looked up in the list as "tspl", while takeProtocol still accepts the
    // raw word as a match.
    protocolWord_ = printerWord == "tsc" ? "tspl" : printerWord;
    takeProtocol(printerWord, protocolWord_, "TSPL");
    // The raw code page is kept so applyProtocolRule can reselect it when the protocol is switched
    // back.
    codePage_ = ask(channel, kValCodePage);
    takeCodePage(codePage_);
    for (const char* control : {"cmbBaudrate", "cmbDataBits", "cmbParity", "cmbStopBits"}) {
      takeListText(control, ask(channel, find(control)->name));
    }
    takeWord("cmbPrintMode", ask(channel, kValPrintMode), PrintModeWords());
    values_.set("txtTearOff", ask(channel, kValTearOff));
    takeWord("RadioGroup1", ask(channel, kValSensorSelect), SensorWords());
    takeWord("g5", ask(channel, coverCloseName_), MapleCoverCloseWords());
    // takeAntiStick adds the optional read message on an empty answer instead of ending the read.
    if (exchanged("cmbReleasePaper")) takeAntiStick(ask(channel, kValStickersTimes), report);
    channel.KeyClose();
    // The port is closed first; false leaves the leading status text out of the report.
    finishRead(report, false);
    return report;
  }

  WriteReport write(KeyChannel& channel) override {
    // A refused value is caught before the port opens, so nothing reaches the printer.
    if (auto refusal = refusalBeforeWrite()) return std::move(*refusal);
    WriteReport report;
    if (!channel.KeyOpen()) {
      report.outcome = WriteOutcome::OpenFailed;
      return report;
    }
    // The Bluetooth name keeps its case; every other value goes through sendLower.
    sendAsTyped(channel, kValBtName, values_.text("txtBTName"));
    if (exchanged("txtBTPWD")) sendLower(channel, kValBtPwd, values_.text("txtBTPWD"));
    sendLower(channel, kValMediaPowerUp, wordOf("gpbAutoPosition", MapleAutoPositionWords()));
    sendLower(channel, kValReprintAfterError, wordOf("gpbReprintWhenError", OffOnWords()));
    sendLower(channel, kValCodePage, CodePageOfItem(itemText("cmbCodepage")));
    sendLower(channel, kValMediaSensor, wordOf("cmbJudgePaperMode", PaperTypeWords()));
    sendLower(channel, kValDensity, itemText("cmbDensity"));
    sendLower(channel, kValEthDhcp, wordOf("cmbDHCP", DhcpWords()));
    if (exchanged("gpbPrintType")) sendLower(channel, kValSwRibbon, wordOf("gpbPrintType", OffOnWords()));
    // Addresses are sent only with DHCP at item 1 ("OFF"); an address JoinAddress cannot form is
    // skipped.
    if (values_.index("cmbDHCP") == 1) {
      for (const std::string_view prefix : kAddressPrefixes) {
        if (const auto value = address(prefix)) sendLower(channel, find(AddressField(prefix, 1))->name, *value);
      }
    }
    sendLower(channel, kValHeatAdj, itemText("cmbHeatAdj"));
    sendLower(channel, kValSpeed, itemText("cmbPrintSpeed"));
    std::string protocol = itemText("cmbProtocol");
    // The TSPL item goes back as "tsc", the reverse of the read.
    if (protocol == "tspl") protocol = "tsc";
    sendLower(channel, kValPpl, protocol);
    for (const char* control : {"cmbBaudrate", "cmbDataBits", "cmbParity", "cmbStopBits"}) {
      sendLower(channel, find(control)->name, itemText(control));
    }
    // Sensor, cover close, print mode, tear-off and anti-stick follow through the shared
    // sendLastSettings, which may add the anti-stick message to the report.
    sendLastSettings(channel, MapleCoverCloseWords(), report);
    channel.KeyClose();
    // The reset comes after the port is closed, and its result does not change the report.
    static_cast<void>(KeyDo(channel, kDoResetPrinter));
    return report;
  }
};

}  // namespace

std::unique_ptr<SettingsFamily> MakeMapleFamily(const FamilyContext& context) {
  return std::make_unique<MapleFamily>(context);
}

}  // namespace vorn
