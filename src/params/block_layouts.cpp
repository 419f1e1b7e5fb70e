/*
 * Maps each setting's control name to its encoding and its first byte in each of the four layouts.
 * LayoutSlot scans the table, uses the layout's enum value to pick a column and returns a place
 * one byte long. A column holding kNone, or a control with no row, yields nothing. The paper-type
 * row alone changes its encoding by layout, so A and P decode the same byte 58 differently from S.
 */
#include "params/block_layouts.h"

#include <array>

namespace vorn {

namespace {

// Marks a layout that has no byte for the control; LayoutSlot turns it into an empty result.
constexpr int kNone = -1;

// One row of the layout table: the control, its encoding and its first byte
// in the S, A, P and Y layouts.
struct LayoutRow {
  std::string_view control;
  BlockEncoding encoding;
  // Indexed by the layout's declared order, S 0, A 1, P 2, Y 3, so the columns must stay in that
  // order.
  std::array<int, 4> at;
};

using E = BlockEncoding;

// clang-format off
constexpr LayoutRow kLayoutRows[] = {
    {"cmbBaudRate",               E::Index,      {4,     kNone, 4,     52}},
    {"txtPrintToStop",            E::Number,     {kNone, kNone, kNone, 8}},
    {"txtHOrigin",                E::Number,     {kNone, kNone, kNone, 12}},
    {"txtVOrigin",                E::Number,     {kNone, kNone, kNone, 14}},
    {"cmbDensity",                E::Index,      {34,    34,    34,    57}},
    {"cmbCodepage",               E::CodePage,   {55,    55,    55,    58}},
    {"cmbInternationalCharacter", E::CharSet,    {56,    kNone, 56,    kNone}},
    {"cmbDetectMode",             E::Index,      {kNone, kNone, kNone, 60}},
    {"cmbProtocolType",           E::Index,      {61,    kNone, 61,    kNone}},
    {"txtVoltageBetweenLabelGap", E::Voltage,    {kNone, kNone, 62,    kNone}},
    {"txtLabelMinLength",         E::Length,     {134,   kNone, 64,    kNone}},
    {"txtValleyThresholdRate",    E::Number,     {kNone, kNone, 66,    kNone}},
    {"ComboBox1",                 E::Index,      {kNone, kNone, 67,    kNone}},
    {"txtMarkMaxLength",          E::Length,     {68,    kNone, 68,    kNone}},
    {"txtLabelMaxLength",         E::Length,     {70,    70,    70,    kNone}},
    {"cmbBuzzerSound",            E::Index,      {kNone, kNone, kNone, 68}},
    {"cmbBackLight",              E::Index,      {kNone, kNone, kNone, 69}},
    {"gpbPrintType",              E::Switch,     {76,    76,    kNone, kNone}},
    {"gpbReprintWhenError",       E::Switch,     {100,   100,   kNone, 76}},
    {"cmbPrintSpeed",             E::Speed,      {132,   126,   92,    78}},
    {"cmbSenserLoaction",         E::Index,      {kNone, kNone, kNone, 79}},
    {"gpbPrintReprint",           E::Switch,     {113,   kNone, kNone, 80}},
    {"RadioGroup1",               E::Switch,     {kNone, kNone, kNone, 81}},
    {"txtStopPrint",              E::Number,     {114,   104,   kNone, 82}},
    {"gpbAutoPosition",           E::Switch,     {83,    83,    82,    kNone}},
    {"cmbDHCP",                   E::Index,      {84,    84,    kNone, kNone}},
    {"txtIP1",                    E::Octet,      {88,    88,    kNone, kNone}},
    {"txtIP2",                    E::Octet,      {89,    89,    kNone, kNone}},
    {"txtIP3",                    E::Octet,      {90,    90,    kNone, kNone}},
    {"txtIP4",                    E::Octet,      {91,    91,    kNone, kNone}},
    {"txtSubnet1",                E::Octet,      {92,    92,    kNone, kNone}},
    {"txtSubnet2",                E::Octet,      {93,    93,    kNone, kNone}},
    {"txtSubnet3",                E::Octet,      {94,    94,    kNone, kNone}},
    {"txtSubnet4",                E::Octet,      {95,    95,    kNone, kNone}},
    {"txtGateway1",               E::Octet,      {96,    96,    kNone, kNone}},
    {"txtGateway2",               E::Octet,      {97,    97,    kNone, kNone}},
    {"txtGateway3",               E::Octet,      {98,    98,    kNone, kNone}},
    {"txtGateway4",               E::Octet,      {99,    99,    kNone, kNone}},
    {"cmbHeatAdj",                E::Heat,       {130,   128,   90,    84}},
    {"gpbSmallLabel",             E::Switch,     {101,   101,   kNone, kNone}},
    {"cmbParity",                 E::Index,      {105,   kNone, kNone, kNone}},
    {"cmbStopBits",               E::Index,      {107,   kNone, kNone, kNone}},
    // Paper type: an index at 58 in S; A and P keep the kind at 58 and the
    // item at 59.
    {"cmbJudgePaperMode",         E::Index,      {58,    58,    58,    kNone}},
};
// clang-format on

}  // namespace

// The table is scanned in order and the first row with the name is used. For example, (Y,
// "cmbDensity") reads column 3, which is 57, and gives {Index, {57, 1}}. (A, "cmbBaudRate") finds
// kNone and gives nothing.
std::optional<BlockSlot> LayoutSlot(BlockLayout layout, std::string_view control) {
  for (const LayoutRow& row : kLayoutRows) {
    if (row.control != control) continue;
    const int at = row.at[static_cast<std::size_t>(layout)];
    if (at == kNone) return std::nullopt;
    BlockEncoding encoding = row.encoding;
    // Only in A and P does the paper-type encoding differ from the row's Index. The place stays
    // {58, 1} in every layout.
    if (control == "cmbJudgePaperMode" && layout == BlockLayout::A) encoding = E::PaperTypeA;
    if (control == "cmbJudgePaperMode" && layout == BlockLayout::P) encoding = E::PaperTypeP;
    // Every slot from this table is one byte long. Settings that need a wider place, such as the
    // Bluetooth text fields, come from MemberSlot instead.
    return BlockSlot{encoding, {static_cast<std::size_t>(at), 1}};
  }
  // A control the table does not name, for example "txtBTName", has no layout place.
  return std::nullopt;
}

}  // namespace vorn
