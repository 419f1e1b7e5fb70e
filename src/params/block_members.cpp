/*
 * Builds the table of block dialogs once, from shared groups of control names, and answers lookups
 * against it. Each row joins a dialog to its layout, its settings, its fixed list items, its exit
 * limits and an optional Bluetooth layout. MemberSlot checks the member's own places first, the
 * Bluetooth fields, Walnut's paper type and Hazel's command language, and only then the layout
 * table. MemberItems and MemberLimits scan the row's pairs for the first match.
 */
#include "params/block_members.h"

#include <initializer_list>
#include <iterator>

namespace vorn {

namespace {

using Names = std::vector<std::string_view>;

// Concatenates the groups in order and keeps duplicates. For example, join({{"a"}, {"b", "c"}})
// gives a, b, c.
Names join(std::initializer_list<Names> groups) {
  Names names;
  for (const Names& group : groups) names.insert(names.end(), group.begin(), group.end());
  return names;
}

// Gives an inclusive range as decimal text: numbers(1, 5) is "1" through "5", and a first above
// last gives an empty list.
std::vector<std::string> numbers(int first, int last) {
  std::vector<std::string> items;
  for (int number = first; number <= last; ++number) items.push_back(std::to_string(number));
  return items;
}

// Hazel, Elm and Spruce take all three; Walnut lists only the name and password.
const Names kBluetooth{kBtName, kBtPassword, kBtSimplePairing};
const Names kLengths{"txtMarkMaxLength", "txtLabelMaxLength", "txtLabelMinLength"};
// Thirteen names: the DHCP list, then the twelve address fields in kAddressFields order.
const Names kEthernet = [] {
  Names names{"cmbDHCP"};
  names.insert(names.end(), std::begin(kAddressFields), std::end(kAddressFields));
  return names;
}();
const Names kSpeedAndHeat{"cmbPrintSpeed", "cmbHeatAdj"};
const Names kComPort{"cmbBaudRate", "cmbStopBits", "cmbParity"};

// Applies to txtStopPrint wherever withAntiStick or kYewLimits adds it. Poplar and Walnut have no
// limit for it.
constexpr FieldLimits kAntiStick{0, 255};
constexpr FieldLimits kLengths0To500{0, 500};
constexpr FieldLimits kLengths38To400{38, 400};
// Limits the Yew layout's print-to-stop and origin fields to 0..89.
constexpr FieldLimits kStartFields{0, 89};

// Puts the same limits on all three length fields.
std::vector<std::pair<std::string_view, FieldLimits>> lengthLimits(FieldLimits limits) {
  return {{"txtMarkMaxLength", limits}, {"txtLabelMaxLength", limits}, {"txtLabelMinLength", limits}};
}

std::vector<std::pair<std::string_view, FieldLimits>> withAntiStick(
    std::vector<std::pair<std::string_view, FieldLimits>> limits) {
  limits.emplace_back("txtStopPrint", kAntiStick);
  return limits;
}

// Shared by Yew, Yew_Moss and Spruce.
const std::vector<std::pair<std::string_view, FieldLimits>> kYewLimits{{"txtPrintToStop", kStartFields},
                                                                       {"txtHOrigin", kStartFields},
                                                                       {"txtVOrigin", kStartFields},
                                                                       {"txtStopPrint", kAntiStick}};

const std::vector<std::string> kSpeeds2To4{"2", "3", "4"};
const std::vector<std::string> kYewBaudRates{"9600", "19200", "38400", "57600", "115200"};

// Each row lists, in order, the dialog, layout, settings, items, limits and Bluetooth layout. A
// settings list here is kept in the table's order.
std::vector<BlockMember> buildMembers() {
  using L = BlockLayout;
  // The name fills bytes 9 to 24 and the password 25 to 28, directly after it. The simple-pairing
  // byte is 31.
  const BlockBluetooth hazelBt{{9, 16}, {25, 4}, 31};
  // The name fills bytes 199 to 214 and the password 20 to 23; simple pairing is at 162.
  const BlockBluetooth elmBt{{199, 16}, {20, 4}, 162};
  // Walnut's name (9 characters at most) is written first, zero-filled up to
  // byte 25; the password then goes over bytes 20 to 23.
  const BlockBluetooth walnutBt{{10, 16}, {20, 4}, std::nullopt, 9};
  // The name fills 215 to 230 and the password 231 to 234; simple pairing is at 236.
  const BlockBluetooth spruceBt{{215, 16}, {231, 4}, 236};
  // The base settings shared by the three Ash rows; each row adds its own length field, Ethernet
  // group or speed and heat.
  const Names ashBase{"cmbDensity",        "gpbPrintType",        "cmbCodepage",   "gpbAutoPosition",
                      "cmbJudgePaperMode", "gpbReprintWhenError", "gpbSmallLabel", "txtStopPrint"};
  const Names yewBase{"cmbBaudRate",  "cmbCodepage",         "cmbDensity",      "cmbBuzzerSound",
                      "cmbBackLight", "cmbSenserLoaction",   "txtPrintToStop",  "txtHOrigin",
                      "txtVOrigin",   "gpbReprintWhenError", "gpbPrintReprint", "txtStopPrint"};
  const Names pineBase = join(
      {kComPort, {"cmbInternationalCharacter", "cmbCodepage", "gpbPrintType", "cmbJudgePaperMode", "gpbAutoPosition"}});
  const Names pineTail{"gpbReprintWhenError", "gpbSmallLabel", "gpbPrintReprint", "txtStopPrint", "cmbDensity"};
  // Starts every Yew list with the baud rates, densities 1..5 and buzzer and backlight levels
  // 0..3, then appends `more`. Every call here passes an empty `more`.
  const auto yewItems = [](std::vector<std::pair<std::string_view, std::vector<std::string>>> more) {
    std::vector<std::pair<std::string_view, std::vector<std::string>>> items{{"cmbBaudRate", kYewBaudRates},
                                                                             {"cmbDensity", numbers(1, 5)},
                                                                             {"cmbBuzzerSound", numbers(0, 3)},
                                                                             {"cmbBackLight", numbers(0, 3)}};
    items.insert(items.end(), more.begin(), more.end());
    return items;
  };

  // For example, Hazel's settings come to 3 Bluetooth names, 8 of its own and 2 for speed and
  // heat, 13 in all. Its density list is numbers(0, 15), which is 16 items. Quince lists
  // txtLabelMinLength but gives it no limit, so its exit value is not checked.
  return {
      {"T_frmParaSet_Hazel",
       L::S,
       join({kBluetooth,
             {"cmbCodepage", "cmbDensity", "cmbProtocolType", "gpbAutoPosition", "gpbPrintReprint", "cmbJudgePaperMode",
              "gpbReprintWhenError", "txtStopPrint"},
             kSpeedAndHeat}),
       {{"cmbDensity", numbers(0, 15)}},
       withAntiStick({}),
       hazelBt},
      {"T_frmParaSet_Larch",
       L::S,
       join({{"cmbJudgePaperMode", "gpbAutoPosition", "gpbReprintWhenError", "gpbSmallLabel", "gpbPrintReprint",
              "txtStopPrint", "cmbDensity"},
             kSpeedAndHeat}),
       {},
       withAntiStick({}),
       std::nullopt},
      {"T_frmParaSet_Linden",
       L::S,
       join({{"cmbInternationalCharacter", "cmbCodepage", "cmbJudgePaperMode", "gpbAutoPosition", "gpbReprintWhenError",
              "gpbPrintReprint", "txtStopPrint", "cmbDensity"},
             kSpeedAndHeat}),
       {},
       withAntiStick({}),
       std::nullopt},
      {"T_frmParaSet_Willow",
       L::S,
       join({{"cmbInternationalCharacter", "cmbCodepage", "cmbJudgePaperMode", "gpbAutoPosition"},
             kLengths,
             {"gpbReprintWhenError", "gpbSmallLabel", "gpbPrintReprint", "txtStopPrint", "cmbDensity"},
             kSpeedAndHeat}),
       {},
       withAntiStick(lengthLimits(kLengths0To500)),
       std::nullopt},
      {"T_frmParaSet_Teak",
       L::S,
       join({{"cmbJudgePaperMode", "gpbAutoPosition", "gpbReprintWhenError", "gpbPrintReprint", "txtStopPrint",
              "cmbDensity"},
             kSpeedAndHeat}),
       {},
       withAntiStick({}),
       std::nullopt},
      {"T_frmParaSet_Cypress",
       L::S,
       join({{"cmbJudgePaperMode", "gpbAutoPosition"},
             kLengths,
             {"gpbReprintWhenError", "gpbSmallLabel", "gpbPrintReprint", "txtStopPrint", "cmbDensity"},
             kSpeedAndHeat}),
       {},
       withAntiStick(lengthLimits(kLengths0To500)),
       std::nullopt},
      {"T_frmParaSet_Elm",
       L::S,
       join({kBluetooth,
             {"cmbInternationalCharacter", "cmbCodepage", "cmbJudgePaperMode", "gpbAutoPosition", "gpbReprintWhenError",
              "gpbPrintReprint", "txtStopPrint", "cmbDensity"},
             kSpeedAndHeat}),
       {{"cmbPrintSpeed", kSpeeds2To4}, {"cmbJudgePaperMode", {"_PaperType_Receipt", "_PaperType_Label"}}},
       withAntiStick({}),
       elmBt},
      {"T_frmParaSet_Quince",
       L::S,
       join({kComPort,
             {"cmbInternationalCharacter", "cmbCodepage", "cmbJudgePaperMode", "gpbAutoPosition"},
             kLengths,
             {"gpbReprintWhenError", "gpbSmallLabel", "gpbPrintReprint", "txtStopPrint", "cmbDensity"},
             kEthernet,
             kSpeedAndHeat}),
       {},
       withAntiStick({{"txtMarkMaxLength", kLengths38To400}, {"txtLabelMaxLength", kLengths38To400}}),
       std::nullopt},
      {"T_frmParaSet_Pine",
       L::S,
       join({pineBase, kLengths, pineTail, kEthernet}),
       {{"cmbDensity", numbers(1, 7)}},
       withAntiStick(lengthLimits(kLengths0To500)),
       std::nullopt},
      {"T_frmParaSet_Pine_Moss",
       L::S,
       join({pineBase, pineTail, kEthernet, kSpeedAndHeat}),
       {{"cmbDensity", numbers(1, 7)}},
       withAntiStick({}),
       std::nullopt},
      {"T_frmParaSet_Ash",
       L::A,
       join({ashBase, {"txtLabelMaxLength"}, kEthernet}),
       {{"cmbDensity", numbers(0, 4)}},
       withAntiStick({{"txtLabelMaxLength", kLengths0To500}}),
       std::nullopt},
      {"T_frmParaSet_Ash_Moss",
       L::A,
       join({ashBase, kEthernet, kSpeedAndHeat}),
       {{"cmbDensity", numbers(0, 4)}},
       withAntiStick({}),
       std::nullopt},
      {"T_frmParaSet_Ash_Beech",
       L::A,
       join({ashBase, {"txtLabelMaxLength"}, kSpeedAndHeat}),
       {{"cmbDensity", numbers(0, 4)}},
       withAntiStick({{"txtLabelMaxLength", kLengths0To500}}),
       std::nullopt},
      {"T_frmParaSet_Poplar",
       L::P,
       join({{"cmbBaudRate", "cmbDensity", "gpbAutoPosition", "cmbInternationalCharacter", "cmbCodepage",
              "cmbJudgePaperMode", "cmbProtocolType", "txtMarkMaxLength", "txtLabelMinLength", "txtLabelMaxLength",
              "txtValleyThresholdRate", "txtVoltageBetweenLabelGap"},
             kSpeedAndHeat}),
       {{"cmbJudgePaperMode", {"_PaperType_Auto", "_PaperType_Label", "_PaperType_Receipt", "_PaperType_BlackMark"}},
        {"cmbProtocolType", {"ESC Protocol", "TSC Protocol"}}},
       {{"txtMarkMaxLength", kLengths38To400},
        {"txtLabelMinLength", kLengths38To400},
        {"txtLabelMaxLength", kLengths38To400},
        {"txtValleyThresholdRate", {0, 100}}},
       std::nullopt},
      {"T_frmParaSet_Walnut",
       L::P,
       join({{kBtName, kBtPassword},
             {"cmbInternationalCharacter", "cmbCodepage", "cmbJudgePaperMode", "cmbProtocolType", "ComboBox1",
              "gpbAutoPosition", "cmbDensity"},
             kSpeedAndHeat}),
       {{"cmbPrintSpeed", kSpeeds2To4},
        {"cmbJudgePaperMode", {"_PaperType_Receipt", "_PaperType_Label", "_PaperType_BlackMark"}},
        {"cmbProtocolType", {"ESC Protocol", "TSC Protocol"}},
        {"ComboBox1", {"韩语", "Codepage"}}},
       {},
       walnutBt},
      {"T_frmParaSet_Yew", L::Y, yewBase, yewItems({}), kYewLimits, std::nullopt},
      {"T_frmParaSet_Yew_Moss", L::Y, join({yewBase, {"RadioGroup1"}, kSpeedAndHeat}), yewItems({}), kYewLimits,
       std::nullopt},
      {"T_frmParaSet_Spruce",
       L::Y,
       join({kBluetooth,
             {"cmbCodepage", "cmbDensity", "cmbDetectMode", "txtPrintToStop", "txtHOrigin", "txtVOrigin",
              "gpbReprintWhenError", "gpbPrintReprint"},
             kSpeedAndHeat,
             {"txtStopPrint"}}),
       {},
       kYewLimits,
       spruceBt},
  };
}

}  // namespace

// Built on the first call, as a function-local static. Pointers from FindBlockMember and
// MemberItems point into it and stay valid afterwards.
const std::vector<BlockMember>& BlockMembers() {
  static const std::vector<BlockMember> members = buildMembers();
  return members;
}

// The dialog name must match exactly; a linear scan returns the first row with that name.
const BlockMember* FindBlockMember(std::string_view dialog) {
  for (const BlockMember& member : BlockMembers()) {
    if (member.dialog == dialog) return &member;
  }
  return nullptr;
}

// The Bluetooth places come first and cover the whole field, so Hazel's name is {Text, {9, 16}}. A
// member without a pairing byte, such as Walnut, falls through to LayoutSlot, which has no row for
// chkSimplePairing and gives nothing.
std::optional<BlockSlot> MemberSlot(const BlockMember& member, std::string_view control) {
  if (member.bluetooth) {
    const BlockBluetooth& bt = *member.bluetooth;
    if (control == kBtName) return BlockSlot{BlockEncoding::Text, bt.name};
    if (control == kBtPassword) return BlockSlot{BlockEncoding::Text, bt.password};
    if (control == kBtSimplePairing && bt.simplePairing) return BlockSlot{BlockEncoding::Check, {*bt.simplePairing, 1}};
  }
  // Walnut would otherwise get layout P's PaperTypeP at 58; it gets a plain index there instead.
  if (member.dialog == "T_frmParaSet_Walnut" && control == "cmbJudgePaperMode") {
    return BlockSlot{BlockEncoding::Index, {58, 1}};
  }
  // Layout S would give Hazel an Index at 61; Hazel compares the byte with pair ids instead.
  if (member.dialog == "T_frmParaSet_Hazel" && control == "cmbProtocolType") {
    return BlockSlot{BlockEncoding::PairId, {61, 1}};
  }
  return LayoutSlot(member.layout, control);
}

// The result points into the static table. Null means the list is not fixed by the table.
const std::vector<std::string>* MemberItems(const BlockMember& member, std::string_view control) {
  for (const auto& [name, items] : member.items) {
    if (name == control) return &items;
  }
  return nullptr;
}

std::optional<FieldLimits> MemberLimits(const BlockMember& member, std::string_view control) {
  for (const auto& [name, limits] : member.limits) {
    if (name == control) return limits;
  }
  return std::nullopt;
}

}  // namespace vorn
