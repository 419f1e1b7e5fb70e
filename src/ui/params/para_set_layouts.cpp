/*
 * Describes four parameter dialogs as constant data: pages of groups, groups of lines, and lines
 * of widgets named after their controls with catalogue keys for captions. Small helpers make one
 * widget of each kind and the line shapes that recur, such as a captioned setting or a four-field
 * address. Each dialog's function assembles its pages from those pieces, and some lines recur
 * across dialogs. ParaSetLayout builds each layout once and hands out a pointer by the dialog's
 * class name.
 */
#include "ui/params/para_set_layouts.h"

#include <utility>

namespace vorn::ui {

namespace {

// A setting names the control of the family's table it stands for. Its caption stays empty when a
// separate label beside it carries the text.
LayoutWidget setting(std::string name, CaptionParts caption = {}) {
  return {std::move(name), WidgetKind::Setting, std::move(caption)};
}
LayoutWidget label(std::string name, CaptionParts caption = {}) {
  return {std::move(name), WidgetKind::Caption, std::move(caption)};
}
// A read-only edit with no caption, used here for the release-paper tip.
LayoutWidget tip(std::string name) { return {std::move(name), WidgetKind::ReadOnlyEdit}; }
// A note keeps the name of the setting it belongs to in its last member.
LayoutWidget note(std::string name, std::string noteFor) {
  return {std::move(name), WidgetKind::Note, {}, std::move(noteFor)};
}

// A caption label and the one setting it names.
LayoutLine labelled(std::string labelName, CaptionParts caption, std::string control, std::string rowName = {}) {
  // The optional row name becomes the line's second member. The Rowan dialog passes catalogue keys
  // there.
  return {{label(std::move(labelName), std::move(caption)), setting(std::move(control))}, std::move(rowName)};
}

// A setting that carries its own caption (radio group, check box), alone on its line.
LayoutLine titled(std::string control, CaptionParts caption) {
  return {{setting(std::move(control), std::move(caption))}};
}

// A label followed by four settings named from the prefix: "txtIP" gives txtIP1, txtIP2, txtIP3
// and txtIP4.
LayoutLine address(std::string labelName, std::string captionKey, const std::string& prefix) {
  LayoutLine line{{label(std::move(labelName), {std::move(captionKey)})}};
  for (int field = 1; field <= 4; ++field) line.widgets.push_back(setting(prefix + std::to_string(field)));
  return line;
}

// Two lines, each a label, an edit and a length caption. Only the name's length caption differs
// between dialogs; the password's key is shared.
std::vector<LayoutLine> bluetoothLines(const char* nameTipKey) {
  return {
      {{label("lblBTName", {"_BTName"}), setting("txtBTName"), label("lblBTNameLen", {nameTipKey})}},
      {{label("lblBTPWD", {"_BTPWD"}), setting("txtBTPWD"), label("lblBTPWDLen", {"FormParaSet_118_lblBTPWDLen"})}}};
}

// The DHCP list comes first, then the IP address, subnet and gateway lines, each with four fields.
std::vector<LayoutLine> ethernetLines() {
  return {labelled("lblDHCP", {"FormParaSet_118_lblDHCP"}, "cmbDHCP"),
          address("lblIPAddress", "FormParaSet_118_lblIPAddress", "txtIP"),
          address("lblSubnet", "FormParaSet_118_lblSubnet", "txtSubnet"),
          address("lblDefautGateway", "FormParaSet_118_lblDefautGateway", "txtGateway")};
}

std::vector<LayoutLine> serialLines() {
  return {labelled("lblBaudrate", {"FormParaSet_Oak_lblBaudRate"}, "cmbBaudrate"),
          labelled("lblDataBits", {"FormParaSet_Oak_lblDataBits"}, "cmbDataBits"),
          labelled("lblStopBits", {"FormParaSet_Oak_lblStopBits"}, "cmbStopBits"),
          labelled("lblParity", {"FormParaSet_Oak_lblParity"}, "cmbParity")};
}

std::vector<LayoutLine> languageLines() {
  return {labelled("lblProtocol", {"FormParaSet_Oak_lblProtocol"}, "cmbProtocol"),
          labelled("lblCodepage", {"FormParaSet_Oak_lblCodepage"}, "cmbCodepage")};
}

// The radio groups of both named-value dialogs; the print method's title differs.
std::vector<LayoutLine> switchLines(const char* printTypeKey) {
  // The names g5 and RadioGroup1 are control names and must match the family's table as written.
  return {titled("gpbAutoPosition", {"FormParaSet_118_gpbAutoPosition"}), titled("gpbPrintType", {printTypeKey}),
          titled("gpbReprintWhenError", {"FormParaSet_118_gpbReprintWhenError"}), titled("g5", {"FormParaSet_Oak_i9"}),
          titled("RadioGroup1", {"FormParaSet_Maple_SST"})};
}

std::vector<LayoutLine> namedValueOtherLines() {
  // Oak and Maple both start from these five lines, and each appends its own edit fields to its
  // copy.
  return {labelled("lblDensity", {"FormParaSet_118_lblDensity"}, "cmbDensity"),
          labelled("lblJudgePaperMode", {"FormParaSet_118_lblJudgePaperMode"}, "cmbJudgePaperMode"),
          labelled("lblHeatAdj", {"FormParaSet_Ash_lblHeatAdj"}, "cmbHeatAdj"),
          labelled("lblPrintSpeed", {"FormParaSet_Ash_lblPrintSpeed"}, "cmbPrintSpeed"),
          labelled("lblPrintMode", {"FormParaSet_Oak_lblPrintMode"}, "cmbPrintMode")};
}

DialogLayout oakLayout() {
  std::vector<LayoutLine> other = namedValueOtherLines();
  other.push_back(labelled("lblTearOff", {"FormParaSet_Oak_lblTearOff"}, "txtTearOff"));
  other.push_back(labelled("lblZPrintWidth", {"FormPrintTextLabel_lblPrintableWidth"}, "txtZPrintWidth"));
  other.push_back(labelled("lblZPrintHeight", {"FormPrintTextLabel_lblPrintableHeight"}, "txtZPrintHeight"));
  other.push_back(labelled("lblDRowOffset", {"FormPrintTextLabel_lblDRowOffset"}, "txtDRowOffset"));
  other.push_back(labelled("lblDColumnOffset", {"FormPrintTextLabel_lblDColumnOffset"}, "txtDColumnOffset"));
  // Five tabs. The release-paper line on the second tab uses its caption key as its row name as
  // well.
  return {{
              {"tabsUserParaA",
               {"Lang_All_00210091_11"},
               {{"", {}, switchLines("FormParaSet_118_gpbPrintType")},
                {"gpbOther", {"FormParaSet_118_gpbOther"}, std::move(other), 1},
                {"gpbLanguage", {"FormParaSet_118_gpbLanguage"}, languageLines(), 1}}},
              {"tabsUserParaB",
               {"Lang_All_00210091_12"},
               {{"",
                 {},
                 {{{label("lblReleasePaper", {"Lang_All_00210024_11"}), setting("cmbReleasePaper"),
                    tip("txtTip_ReleasePaper")},
                   "Lang_All_00210024_11"}}}},
               true},
              {"tabsUserParaBt",
               {"Lang_All_00210091_14"},
               {{"gpbBT", {"_BTSet"}, bluetoothLines("FormParaSet_Oak_lblBTNameLen")}}},
              {"tabsEthernetSetting", {"FormParaSet_118_gpbEthernetSetting"}, {{"", {}, ethernetLines()}}},
              {"tabsCOM", {"FormParaSet_118_gpbCOMPortSet"}, {{"", {}, serialLines()}}},
          },
          "gpbBT"};
}

DialogLayout mapleLayout() {
  std::vector<LayoutLine> other = namedValueOtherLines();
  // Maple's tear-off line ends with the label Label3, which has no caption key.
  other.push_back({{label("lblTearOff", {"FormParaSet_Oak_lblTearOff"}), setting("txtTearOff"), label("Label3")}});
  return {{
      {"tabsA",
       {"_ParaSet"},
       {{"gpbBT", {"_BTSet", "= (", "_Optional", "=)"}, bluetoothLines("FormParaSet_Oak_lblBTNameLen")},
        {"", {}, switchLines("FormParaSet_Ash_gpbPrintType")},
        {"gpbOther", {"FormParaSet_118_gpbOther"}, std::move(other), 1},
        {"gpbLanguage", {"FormParaSet_118_gpbLanguage"}, languageLines(), 1},
        {"gpbEthernetSetting", {"FormParaSet_118_gpbEthernetSetting"}, ethernetLines(), 2},
        {"gpbCOM", {"FormParaSet_118_gpbCOMPortSet"}, serialLines(), 2}}},
      {"tabsB",
       {"_ParaSet"},
       {{"",
         {},
         {{{label("lblReleasePaper", {"Lang_All_00210024_11"}), setting("cmbReleasePaper"),
            tip("txtTip_ReleasePaper")}}}}}},
  }};
}

// Each line of the first page carries a row name. The release-paper line and the tip line after it
// share "Lang_All_00210024_11", so both are tied to the same row name.
DialogLayout rowanLayout() {
  std::vector<LayoutLine> rows = {
      labelled("lblDensity", {"FormParaSet_Yew_lblDensity"}, "cmbDensity", "Lang_All_00210095_11"),
      labelled("lblDetectMode", {"FormParaSet_Spruce_lblDetectMode"}, "cmbDetectMode", "Lang_All_00210093_11"),
      labelled("lblPrintSpeed", {"FormParaSet_Ash_lblPrintSpeed"}, "cmbPrintSpeed", "Lang_All_00210096_11"),
      {{label("lblPrintToStop", {"FormParaSet_Yew_lblPrintToStop"}), setting("txtPrintToStop"), label("Label16")},
       "FormParaSet_Yew_lblPrintToStop"},
      {{label("lblReleasePaper", {"FormParaSet_118_lblReleasePaper"}), setting("cmbReleasePaper"),
        note("txtSupport_ReleasePaper", "cmbReleasePaper")},
       "Lang_All_00210024_11"},
      {{tip("txtTip_ReleasePaper")}, "Lang_All_00210024_11"},
      labelled("edtlbl_Codepage", {"Lang_All_00210218_11", "Lang_All_00010002_11"}, "cmbCodepage",
               "Lang_All_00210218_11"),
      {{label("finetuneHeatingTime", {"FormParaSet_118_lblFinetuneHeatingTime"}), label("finetunerate"),
        setting("cmbFinetuneHeatingTime")},
       "Lang_All_00210380_11"},
  };
  std::vector<LayoutLine> bluetooth = bluetoothLines("FormParaSet_Elm_lblBTNameLen");
  // Rowan's Bluetooth group adds the simple-pairing check box after the name and password lines.
  bluetooth.push_back(titled("chkSimplePairing", {"FormParaSet_Elm_chkSimplePairing"}));
  return {{
              {"tabsUserParaA", {"Lang_All_00210091_11"}, {{"", {}, std::move(rows)}}, true},
              {"tabsUserParaB", {"Lang_All_00210091_11"}},
              {"tabsUserParaBt", {"Lang_All_00210129_51"}, {{"gpbBT", {"_BTSet"}, std::move(bluetooth)}}},
          },
          "gpbBT"};
}

// An optional row of the Alder dialog: caption, list and the note that says
// when the printer can only report the setting.
LayoutLine alderOptional(std::string labelName, CaptionParts caption, const std::string& control) {
  // The note's name takes the control's name minus its first three characters: "cmbCutters" gives
  // "txtSupport_Cutters" and "txtMinStudyPaperLength" gives "txtSupport_MinStudyPaperLength". A
  // control name shorter than three characters would make substr throw.
  return {{label(std::move(labelName), std::move(caption)), setting(control),
           note("txtSupport_" + control.substr(3), control)}};
}

DialogLayout alderLayout() {
  std::vector<LayoutLine> lines = {
      labelled("lblBaudRate", {"FormParaSet_Yew_lblBaudRate"}, "cmbBaudRate"),
      labelled("lblDensity", {"FormParaSet_Yew_lblDensity"}, "cmbDensity"),
      labelled("lblBuzzerSound", {"FormParaSet_Yew_lblBuzzerSound"}, "cmbBuzzerSound"),
      labelled("lblBackLight", {"FormParaSet_Yew_lblBackLight"}, "cmbBackLight"),
      labelled("lblPrintToStop", {"Lang_All_00210106_13"}, "txtPrintToStop"),
      labelled("lblPrintSpeed", {"FormParaSet_Ash_lblPrintSpeed"}, "cmbPrintSpeed"),
      alderOptional("lblCutters", {"FormParaSet_Ash_lblCutters"}, "cmbCutters"),
      alderOptional("lblRePrintSwitch", {"Lang_All_00210109_11", "Lang_All_00010002_11"}, "cmbRePrintSwitch"),
      alderOptional("lblPaperMode", {"Lang_All_00210093_11", "Lang_All_00010002_11"}, "cmbPaperMode"),
      alderOptional("lblReleasePaper", {"Lang_All_00210024_11", "Lang_All_00010002_11"}, "cmbReleasePaper"),
      {{tip("txtTip_ReleasePaper")}},
      alderOptional("lblMinStudyPaperLength", {"Lang_All_00210139_11"}, "txtMinStudyPaperLength"),
  };
  // Alder has a single page with no name or caption, and a single unnamed group holding every
  // line.
  return {{{"", {}, {{"", {}, std::move(lines)}}}}};
}

}  // namespace

// Each layout is built on the first call and lives until the program ends, so the returned
// pointers stay valid. The names must match exactly; any other name gives nullptr, which callers
// have to check.
const DialogLayout* ParaSetLayout(std::string_view dialog) {
  static const DialogLayout oak = oakLayout();
  static const DialogLayout maple = mapleLayout();
  static const DialogLayout rowan = rowanLayout();
  static const DialogLayout alder = alderLayout();
  if (dialog == "T_frmParaSet_Oak") return &oak;
  if (dialog == "T_frmParaSet_Maple") return &maple;
  if (dialog == "T_frmParaSet_Rowan") return &rowan;
  if (dialog == "T_frmParaSet_Alder") return &alder;
  return nullptr;
}

}  // namespace vorn::ui
