/*
 * Builds the layout of a parameter-block dialog from the SettingSpec list of that dialog's family.
 * The dialog name with its "T_frmParaSet_" prefix removed picks the shape: Spruce gets one page of
 * rows in a fixed order, and every other dialog gets one page of groups filled by sorting each
 * setting. Caption keys come from key(), using the prefix CaptionPrefix chooses plus per-control
 * overrides in line(). Controls missing from the settings add nothing, and groups left empty are
 * dropped.
 */
#include "ui/params/block_dialog_layouts.h"

#include <algorithm>
#include <string>
#include <utility>

namespace vorn::ui {

namespace {

constexpr std::string_view kDialogPrefix = "T_frmParaSet_";

// The caption prefix of a dialog's labels and groups.
std::string CaptionPrefix(std::string_view dialog) {
  // Examples: a word starting "Ash" gives "Ash", "Spruce" gives "Yew", and "Walnut" or any
  // unmatched word falls through to "118".
  const std::string_view word = dialog.substr(kDialogPrefix.size());
  if (word.starts_with("Ash")) return "Ash";
  if (word == "Poplar") return "Poplar";
  if (word.starts_with("Yew") || word == "Spruce") return "Yew";
  return "118";
}

bool Has(const std::vector<SettingSpec>& settings, std::string_view control) {
  return std::any_of(settings.begin(), settings.end(),
                     [&](const SettingSpec& setting) { return setting.control == control; });
}

class BlockLayoutBuilder {
 public:
  // word_ views the caller's dialog string and settings_ refers to the caller's vector, so the
  // builder lives only inside BlockDialogLayout.
  BlockLayoutBuilder(std::string_view dialog, const std::vector<SettingSpec>& settings)
      : word_(dialog.substr(kDialogPrefix.size())), prefix_(CaptionPrefix(dialog)), settings_(settings) {}

  DialogLayout build() { return word_ == "Spruce" ? spruce() : columns(); }

 private:
  // Spruce stacks its settings as rows, in this order, and sizes its page to
  // them; the Bluetooth lines lead.
  DialogLayout spruce() {
    LayoutGroup rows{"", {}};
    // Every Bluetooth line is named "_BTSet", so all of them share one row name.
    for (LayoutLine& line : bluetoothLines()) {
      line.rowName = "_BTSet";
      rows.lines.push_back(std::move(line));
    }
    // The rows follow this list's order, not the order of the settings; entries the family lacks
    // are skipped.
    for (const char* control :
         {"cmbDensity", "cmbHeatAdj", "cmbDetectMode", "cmbPrintSpeed", "cmbCodepage", "txtVOrigin", "txtHOrigin",
          "txtPrintToStop", "txtStopPrint", "gpbReprintWhenError", "gpbPrintReprint"}) {
      const auto found = std::find_if(settings_.begin(), settings_.end(),
                                      [&](const SettingSpec& setting) { return setting.control == control; });
      if (found == settings_.end()) continue;
      LayoutLine row = found->kind == SettingKind::Radio
                           ? LayoutLine{{{control, WidgetKind::Setting, {switchCaption(control)}}}}
                           : line(*found);
      // A row is named by its caption's first part.
      row.rowName = row.widgets.front().caption.front();
      if (found->control == "txtVOrigin") row.widgets.push_back(label("lblVOriginTip", {"=(0-89)"}));
      rows.lines.push_back(std::move(row));
    }
    LayoutPage page{"", {}, {std::move(rows)}, true};
    return {{std::move(page)}};
  }

  std::vector<LayoutLine> bluetoothLines() const {
    // Without txtBTName there are no Bluetooth lines at all; with it, the password line is always
    // added.
    if (!Has(settings_, "txtBTName")) return {};
    std::vector<LayoutLine> lines = {
        {{label("lblBTName", {"_BTName"}), setting("txtBTName"),
          label("lblBTNameLen", {"FormParaSet_Elm_lblBTNameLen"})}},
        {{label("lblBTPWD", {"_BTPWD"}), setting("txtBTPWD"), label("lblBTPWDLen", {"FormParaSet_118_lblBTPWDLen"})}}};
    if (Has(settings_, "chkSimplePairing")) {
      lines.push_back({{{"chkSimplePairing", WidgetKind::Setting, {"FormParaSet_Elm_chkSimplePairing"}}}});
    }
    return lines;
  }

  // The other dialogs: Bluetooth and the switches on the left, the other
  // settings in the middle, the language, Ethernet and serial groups right.
  DialogLayout columns() {
    LayoutGroup bluetooth{"gpbBT", {"_BTSet"}};
    LayoutGroup switches{"", {}};
    LayoutGroup other{"", {}, {}, 1};
    LayoutGroup language{"gpbLanguage", {key("gpbLanguage", languagePrefix())}, {}, 2};
    LayoutGroup ethernet{"gpbEthernetSetting", {key("gpbEthernetSetting")}, {}, 2};
    LayoutGroup serial{"gpbCOMPortSet", {"FormParaSet_118_gpbCOMPortSet"}, {}, 2};
    // The checks run in order: radio settings become switches before any name test. Example:
    // cmbBaudRate goes to the serial group in Ash but to "other" in Poplar and in the Yew dialogs,
    // while cmbStopBits and cmbParity always go to serial.
    for (const SettingSpec& setting : settings_) {
      const std::string& control = setting.control;
      if (control == "txtBTName" || control == "txtBTPWD" || control == "chkSimplePairing") {
        continue;  // the Bluetooth group below
      }
      // The address fields become one four-field line each after the loop.
      if (control.starts_with("txtIP") || control.starts_with("txtSubnet") || control.starts_with("txtGateway")) {
        continue;  // the address lines below
      }
      if (setting.kind == SettingKind::Radio) {
        switches.lines.push_back({{{control, WidgetKind::Setting, {switchCaption(control)}}}});
      } else if (prefix_ != "Yew" && (control == "cmbInternationalCharacter" || control == "cmbCodepage" ||
                                      (control == "cmbProtocolType" && word_ != "Hazel"))) {
        language.lines.push_back(labelled(control, languagePrefix()));
      } else if (control == "cmbDHCP") {
        ethernet.lines.push_back(labelled(control, prefix_));
      } else if (control == "cmbBaudRate" && prefix_ != "Yew" && word_ != "Poplar") {
        serial.lines.push_back(labelled(control, prefix_));
      } else if (control == "cmbStopBits" || control == "cmbParity") {
        serial.lines.push_back(labelled(control, prefix_));
      } else {
        other.lines.push_back(line(setting));
      }
    }
    bluetooth.lines = bluetoothLines();
    for (const auto& [prefix, labelName] : {std::pair{"txtIP", "lblIPAddress"}, std::pair{"txtSubnet", "lblSubnet"},
                                            std::pair{"txtGateway", "lblDefautGateway"}}) {
      // Field 1 stands for the whole address: if txtIP1 exists, one line gets lblIPAddress
      // followed by txtIP1 to txtIP4.
      if (!Has(settings_, std::string(prefix) + "1")) continue;
      LayoutLine address{{label(labelName, {key(labelName)})}};
      for (int field = 1; field <= 4; ++field) address.widgets.push_back(setting(prefix + std::to_string(field)));
      ethernet.lines.push_back(std::move(address));
    }

    LayoutPage page{"", {}};
    // Groups enter the page in this fixed order; each group is moved from only once, after which
    // it is not read again.
    for (LayoutGroup* group : {&bluetooth, &switches, &other, &language, &ethernet, &serial}) {
      if (!group->lines.empty()) page.groups.push_back(std::move(*group));
    }
    DialogLayout layout{{std::move(page)}};
    // Only the Yew dialog sets a window caption of its own here.
    if (word_ == "Yew") layout.windowCaption = {"Vorn_ParaSet"};
    return layout;
  }

  static LayoutWidget setting(std::string control) { return {std::move(control), WidgetKind::Setting}; }
  static LayoutWidget label(std::string name, CaptionParts caption) {
    return {std::move(name), WidgetKind::Caption, std::move(caption)};
  }

  // Example: key("lblDensity") in an Ash dialog gives "FormParaSet_Ash_lblDensity"; an empty
  // prefix means the dialog's own.
  std::string key(std::string_view name, std::string_view prefix = {}) const {
    return "FormParaSet_" + std::string(prefix.empty() ? prefix_ : prefix) + "_" + std::string(name);
  }

  // Walnut's language captions are Poplar's.
  std::string languagePrefix() const { return word_ == "Walnut" ? "Poplar" : prefix_; }

  std::string switchCaption(const std::string& control) const {
    if (control == "RadioGroup1") return "FormParaSet_Yew_gpbPowerProtect";
    return key(control);
  }

  // The label of a list or field is named after it ("cmbDensity": "lblDensity").
  static std::string labelName(const std::string& control) {
    if (control == "ComboBox1") return "lblLanguage";
    // Drops the three-letter control prefix: "txtStopPrint" gives "lblStopPrint".
    return "lbl" + control.substr(3);
  }

  LayoutLine labelled(const std::string& control, std::string_view prefix) const {
    const std::string name = labelName(control);
    return {{label(name, {key(name, prefix)}), setting(control)}};
  }

  LayoutLine line(const SettingSpec& setting) const {
    const std::string& control = setting.control;
    // These overrides hold in every dialog: heat and speed take Ash captions, detect mode
    // Spruce's, ComboBox1 Poplar's.
    if (control == "cmbHeatAdj" || control == "cmbPrintSpeed") return labelled(control, "Ash");
    if (control == "cmbDetectMode") return labelled(control, "Spruce");
    if (control == "ComboBox1") return labelled(control, "Poplar");
    // The stop-print field sits between two labels, one before it and one after it.
    if (control == "txtStopPrint") {
      return {{label("lblStopPrint1", {key("lblStopPrint1")}), BlockLayoutBuilder::setting(control),
               label("lblStopPrint2", {key("lblStopPrint2")})}};
    }
    if (control == "cmbProtocolType") {
      // Hazel's command-language row, with the note that says whether the
      // printer lets it be set.
      return {{label("lblProtocolType", {"Lang_All_00210004_12", "Lang_All_00010002_11"}),
               BlockLayoutBuilder::setting(control),
               {"txtSupport_ProtocolType", WidgetKind::Note, {}, control}}};
    }
    return labelled(control, prefix_);
  }

  std::string_view word_;
  std::string prefix_;
  const std::vector<SettingSpec>& settings_;
};

}  // namespace

DialogLayout BlockDialogLayout(std::string_view dialog, const std::vector<SettingSpec>& settings) {
  return BlockLayoutBuilder(dialog, settings).build();
}

}  // namespace vorn::ui
