// Every block dialog reads a block, the operator changes every setting it
// shows, and the dialog writes the block back. The bytes expected are written
// out here from the block layouts by hand, one row per setting, so that a
// wrong place, byte order or encoding in the dialog tables shows as a byte
// that differs; every byte the dialog does not show must come back as read.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "models/commands_plugin.h"
#include "params/block_family.h"
#include "params/block_members.h"
#include "params/feature_flags.h"

namespace vorn {
namespace {

using namespace std::string_view_literals;

// One setting the operator changes and the bytes it must then hold.
struct Change {
  // Name of the dialog control the operator changes. The test looks it up with family.find and
  // compares the set of these names with the settings the family marks as exchanged.
  std::string_view control;
  // The new value: the item's text for a list, "#n" for item n of a list
  // whose items the dialog leaves to the model, the index for a radio group
  // or check box, the field's text for an edit field.
  std::string_view value;
  // Offset in the block of the first expected byte. A row whose bytes run past one byte also sets
  // the bytes that follow, so Walnut's 16-byte name row at 10 covers offsets 10 to 25.
  std::size_t at;
  // Bytes the block must hold from `at` on after the write. Two-byte values go low byte first:
  // heat adjustment -14 is 0xFFF2 in two's complement, stored as F2 FF. A mark length of 250 is
  // held as 2000 = 0x07D0, stored as D0 07.
  std::vector<std::uint8_t> bytes;
};

// One dialog together with every setting the operator changes in it. The test needs one of these
// for each member that BlockMembers lists.
struct RoundTrip {
  // Dialog name. It is passed to FindBlockMember and collected for the final comparison with the
  // names that BlockMembers gives.
  std::string_view dialog;
  // Changes applied in this order. The same order decides which bytes win where two rows overlap
  // in the expected block.
  std::vector<Change> changes;
};

// The characters of a text field as bytes, zero fill included.
std::vector<std::uint8_t> chars(std::string_view text) { return {text.begin(), text.end()}; }

// The block as read: the marker, then every byte holding its own offset, so
// that each byte is distinct, none is zero and a byte written one place off
// shows.
ParamBlock blockAsRead() {
  // Braced initialisation makes every byte zero before the loop fills it.
  ParamBlock block{};
  // Starts at 1 so byte 0 stays free for the marker. The cast keeps only the low 8 bits of the
  // offset, so offset 34 holds 34.
  for (std::size_t at = 1; at < block.size(); ++at) block[at] = static_cast<std::uint8_t>(at);
  // Written after the loop so the marker replaces the byte at offset 0 in every case.
  block[0] = kParamBlockMarker;
  return block;
}

// The model every dialog is opened for: it has Bluetooth, the Walnut
// command-language row, print speeds up to 6, and the two modes of Hazel's
// command-language row.
constexpr std::string_view kModel = "Hornbeam";

// Type-list lookup handed to the family context. For these four keys it returns ",Hornbeam,". For
// any other key it returns an empty string, so the model appears on no other list.
std::string typeList(std::string_view key) {
  // Keys whose lists name the model. They give it the Bluetooth, Walnut command-language,
  // speed-up-to-6 rows described above.
  const std::set<std::string_view> listingTheModel{"SpruceWithBT", "Walnut_ParameterSetting_WithBT",
                                                   "Walnut_ParameterSetting_WithProtocol", "IPS6"};
  // Exact key match only. A key that differs in case or spelling gets the empty list.
  return listingTheModel.contains(key) ? ",Hornbeam," : "";
}

// Feature flags for the context, with only the flag for one function code set.
FeatureFlags flagsWithModeRow() {
  // Every flag starts at the FeatureFlags default. Only the matching code is changed below.
  FeatureFlags flags;
  // Walks the code table by index because values is parallel to kFeatureFunctionCodes. Position i
  // of one matches position i of the other.
  for (std::size_t i = 0; i < kFeatureFunctionCodes.size(); ++i) {
    // Each index whose code equals this string gets 1. If the code occurred twice, both flags
    // would be set. If it never occurs, no flag changes.
    if (kFeatureFunctionCodes[i] == "0142030002") flags.values[i] = 1;
  }
  // Returned by value so each context gets its own copy.
  return flags;
}

// The control value for a change's value: list texts become their index.
std::string controlValue(const SettingSpec& setting, std::string_view value) {
  // Radio groups, check boxes and edit fields already carry the control value as text, so the
  // row's value passes through unchanged.
  if (setting.kind != SettingKind::ListIndex) return std::string(value);
  // "#n" gives the item index n directly, without looking at item texts. Pine's "#1" for
  // cmbBaudRate becomes "1", written as byte 1 at offset 4.
  if (value.starts_with('#')) return std::string(value.substr(1));
  // Otherwise the text is searched among the list's items, and its position becomes the value.
  // Yew's "38400" gives "2", which is why its row expects byte 2 at offset 52.
  for (std::size_t i = 0; i < setting.items.size(); ++i) {
    // The first item with that text wins. The returned index is a decimal string, the form the
    // dialog controls hold.
    if (setting.items[i] == value) return std::to_string(i);
  }
  // A text that names no item records a failure but lets the test go on, so one bad row does not
  // hide the rest.
  ADD_FAILURE() << setting.control << " has no item " << value;
  // Falls back to item 0 so the caller still has a value to apply.
  return "0";
}

// clang-format off
const RoundTrip kRoundTrips[] = {
    {"T_frmParaSet_Hazel", {
        {"txtBTName",           "Vorn-Hazel",            9,   chars("Vorn-Hazel\0\0\0\0\0\0"sv)},
        {"txtBTPWD",            "4321",                  25,  chars("4321"sv)},
        {"chkSimplePairing",    "0",                     31,  {0}},
        {"cmbCodepage",         "WPC1252",               55,  {16}},
        {"cmbDensity",          "12",                    34,  {12}},
        {"cmbProtocolType",     "#1",                    61,  {1}},
        {"gpbAutoPosition",     "0",                     83,  {0}},
        {"gpbPrintReprint",     "0",                     113, {0}},
        {"cmbJudgePaperMode",   "_PaperType_BlackMark",  58,  {2}},
        {"gpbReprintWhenError", "0",                     100, {0}},
        {"txtStopPrint",        "200",                   114, {200}},
        {"cmbPrintSpeed",       "5",                     132, {5}},
        {"cmbHeatAdj",          "-14",                   130, {0xF2, 0xFF}}}},
    {"T_frmParaSet_Larch", {
        {"cmbJudgePaperMode",   "_PaperType_Label",      58,  {1}},
        {"gpbAutoPosition",     "0",                     83,  {0}},
        {"gpbReprintWhenError", "0",                     100, {0}},
        {"gpbSmallLabel",       "0",                     101, {0}},
        {"gpbPrintReprint",     "0",                     113, {0}},
        {"txtStopPrint",        "7",                     114, {7}},
        {"cmbDensity",          "3",                     34,  {3}},
        {"cmbPrintSpeed",       "6",                     132, {6}},
        {"cmbHeatAdj",          "15",                    130, {0x0F, 0x00}}}},
    {"T_frmParaSet_Linden", {
        {"cmbInternationalCharacter", "Germany",             56,  {2}},
        {"cmbCodepage",         "PC850(Multilingual)",   55,  {2}},
        {"cmbJudgePaperMode",   "_PaperType_BlackMark",  58,  {2}},
        {"gpbAutoPosition",     "0",                     83,  {0}},
        {"gpbReprintWhenError", "0",                     100, {0}},
        {"gpbPrintReprint",     "0",                     113, {0}},
        {"txtStopPrint",        "255",                   114, {0xFF}},
        {"cmbDensity",          "15",                    34,  {15}},
        {"cmbPrintSpeed",       "4",                     132, {4}},
        {"cmbHeatAdj",          "-1",                    130, {0xFF, 0xFF}}}},
    {"T_frmParaSet_Willow", {
        {"cmbInternationalCharacter", "China",               56,  {15}},
        {"cmbCodepage",         "ISO-8859-9(Turkish)",   55,  {65}},
        {"cmbJudgePaperMode",   "_PaperType_Label",      58,  {1}},
        {"gpbAutoPosition",     "0",                     83,  {0}},
        {"txtMarkMaxLength",    "250",                   68,  {0xD0, 0x07}},
        {"txtLabelMaxLength",   "500",                   70,  {0xA0, 0x0F}},
        {"txtLabelMinLength",   "20",                    134, {0xA0, 0x00}},
        {"gpbReprintWhenError", "0",                     100, {0}},
        {"gpbSmallLabel",       "0",                     101, {0}},
        {"gpbPrintReprint",     "0",                     113, {0}},
        {"txtStopPrint",        "1",                     114, {1}},
        {"cmbDensity",          "8",                     34,  {8}},
        {"cmbPrintSpeed",       "3",                     132, {3}},
        {"cmbHeatAdj",          "7",                     130, {0x07, 0x00}}}},
    {"T_frmParaSet_Teak", {
        {"cmbJudgePaperMode",   "_PaperType_BlackMark",  58,  {2}},
        {"gpbAutoPosition",     "0",                     83,  {0}},
        {"gpbReprintWhenError", "0",                     100, {0}},
        {"gpbPrintReprint",     "0",                     113, {0}},
        {"txtStopPrint",        "60",                    114, {60}},
        {"cmbDensity",          "1",                     34,  {1}},
        {"cmbPrintSpeed",       "5",                     132, {5}},
        {"cmbHeatAdj",          "-14",                   130, {0xF2, 0xFF}}}},
    {"T_frmParaSet_Cypress", {
        {"cmbJudgePaperMode",   "_PaperType_Label",      58,  {1}},
        {"gpbAutoPosition",     "0",                     83,  {0}},
        {"txtMarkMaxLength",    "38",                    68,  {0x30, 0x01}},
        {"txtLabelMaxLength",   "400",                   70,  {0x80, 0x0C}},
        {"txtLabelMinLength",   "12",                    134, {0x60, 0x00}},
        {"gpbReprintWhenError", "0",                     100, {0}},
        {"gpbSmallLabel",       "0",                     101, {0}},
        {"gpbPrintReprint",     "0",                     113, {0}},
        {"txtStopPrint",        "99",                    114, {99}},
        {"cmbDensity",          "14",                    34,  {14}},
        {"cmbPrintSpeed",       "6",                     132, {6}},
        {"cmbHeatAdj",          "0",                     130, {0x00, 0x00}}}},
    {"T_frmParaSet_Elm", {
        {"txtBTName",           "Vorn-Elm",              199, chars("Vorn-Elm\0\0\0\0\0\0\0\0"sv)},
        {"txtBTPWD",            "8765",                  20,  chars("8765"sv)},
        {"chkSimplePairing",    "0",                     162, {0}},
        {"cmbInternationalCharacter", "Korea",               56,  {13}},
        {"cmbCodepage",         "PC866(Cyrillic #2)",    55,  {17}},
        {"cmbJudgePaperMode",   "_PaperType_Label",      58,  {1}},
        {"gpbAutoPosition",     "0",                     83,  {0}},
        {"gpbReprintWhenError", "0",                     100, {0}},
        {"gpbPrintReprint",     "0",                     113, {0}},
        {"txtStopPrint",        "30",                    114, {30}},
        {"cmbDensity",          "5",                     34,  {5}},
        {"cmbPrintSpeed",       "4",                     132, {4}},
        {"cmbHeatAdj",          "3",                     130, {0x03, 0x00}}}},
    {"T_frmParaSet_Quince", {
        {"cmbBaudRate",         "#2",                    4,   {2}},
        {"cmbStopBits",         "#1",                    107, {1}},
        {"cmbParity",           "#2",                    105, {2}},
        {"cmbInternationalCharacter", "Japan",               56,  {8}},
        {"cmbCodepage",         "Katakana",              55,  {1}},
        {"cmbJudgePaperMode",   "_PaperType_BlackMark",  58,  {2}},
        {"gpbAutoPosition",     "0",                     83,  {0}},
        {"txtMarkMaxLength",    "400",                   68,  {0x80, 0x0C}},
        {"txtLabelMaxLength",   "38",                    70,  {0x30, 0x01}},
        {"txtLabelMinLength",   "50",                    134, {0x90, 0x01}},
        {"gpbReprintWhenError", "0",                     100, {0}},
        {"gpbSmallLabel",       "0",                     101, {0}},
        {"gpbPrintReprint",     "0",                     113, {0}},
        {"txtStopPrint",        "128",                   114, {0x80}},
        {"cmbDensity",          "10",                    34,  {10}},
        {"cmbDHCP",             "#1",                    84,  {1}},
        {"txtIP1",              "192",                   88,  {192}},
        {"txtIP2",              "168",                   89,  {168}},
        {"txtIP3",              "1",                     90,  {1}},
        {"txtIP4",              "250",                   91,  {250}},
        {"txtSubnet1",          "255",                   92,  {255}},
        {"txtSubnet2",          "255",                   93,  {255}},
        {"txtSubnet3",          "255",                   94,  {255}},
        {"txtSubnet4",          "0",                     95,  {0}},
        {"txtGateway1",         "192",                   96,  {192}},
        {"txtGateway2",         "168",                   97,  {168}},
        {"txtGateway3",         "1",                     98,  {1}},
        {"txtGateway4",         "1",                     99,  {1}},
        {"cmbPrintSpeed",       "4",                     132, {4}},
        {"cmbHeatAdj",          "15",                    130, {0x0F, 0x00}}}},
    {"T_frmParaSet_Pine", {
        {"cmbBaudRate",         "#1",                    4,   {1}},
        {"cmbStopBits",         "#1",                    107, {1}},
        {"cmbParity",           "#1",                    105, {1}},
        {"cmbInternationalCharacter", "France",              56,  {1}},
        {"cmbCodepage",         "WPC1257",               55,  {51}},
        {"gpbPrintType",        "0",                     76,  {0}},
        {"cmbJudgePaperMode",   "_PaperType_Label",      58,  {1}},
        {"gpbAutoPosition",     "0",                     83,  {0}},
        {"txtMarkMaxLength",    "100",                   68,  {0x20, 0x03}},
        {"txtLabelMaxLength",   "300",                   70,  {0x60, 0x09}},
        {"txtLabelMinLength",   "25",                    134, {0xC8, 0x00}},
        {"gpbReprintWhenError", "0",                     100, {0}},
        {"gpbSmallLabel",       "0",                     101, {0}},
        {"gpbPrintReprint",     "0",                     113, {0}},
        {"txtStopPrint",        "45",                    114, {45}},
        {"cmbDensity",          "6",                     34,  {5}},
        {"cmbDHCP",             "#1",                    84,  {1}},
        {"txtIP1",              "10",                    88,  {10}},
        {"txtIP2",              "0",                     89,  {0}},
        {"txtIP3",              "0",                     90,  {0}},
        {"txtIP4",              "7",                     91,  {7}},
        {"txtSubnet1",          "255",                   92,  {255}},
        {"txtSubnet2",          "255",                   93,  {255}},
        {"txtSubnet3",          "0",                     94,  {0}},
        {"txtSubnet4",          "0",                     95,  {0}},
        {"txtGateway1",         "10",                    96,  {10}},
        {"txtGateway2",         "0",                     97,  {0}},
        {"txtGateway3",         "0",                     98,  {0}},
        {"txtGateway4",         "1",                     99,  {1}}}},
    {"T_frmParaSet_Pine_Moss", {
        {"cmbBaudRate",         "#3",                    4,   {3}},
        {"cmbStopBits",         "#1",                    107, {1}},
        {"cmbParity",           "#2",                    105, {2}},
        {"cmbInternationalCharacter", "Spain Ⅱ",             56,  {11}},
        {"cmbCodepage",         "TIS18(Thai)",           55,  {26}},
        {"gpbPrintType",        "0",                     76,  {0}},
        {"cmbJudgePaperMode",   "_PaperType_BlackMark",  58,  {2}},
        {"gpbAutoPosition",     "0",                     83,  {0}},
        {"gpbReprintWhenError", "0",                     100, {0}},
        {"gpbSmallLabel",       "0",                     101, {0}},
        {"gpbPrintReprint",     "0",                     113, {0}},
        {"txtStopPrint",        "2",                     114, {2}},
        {"cmbDensity",          "7",                     34,  {6}},
        {"cmbDHCP",             "#1",                    84,  {1}},
        {"txtIP1",              "172",                   88,  {172}},
        {"txtIP2",              "16",                    89,  {16}},
        {"txtIP3",              "0",                     90,  {0}},
        {"txtIP4",              "9",                     91,  {9}},
        {"txtSubnet1",          "255",                   92,  {255}},
        {"txtSubnet2",          "255",                   93,  {255}},
        {"txtSubnet3",          "255",                   94,  {255}},
        {"txtSubnet4",          "128",                   95,  {128}},
        {"txtGateway1",         "172",                   96,  {172}},
        {"txtGateway2",         "16",                    97,  {16}},
        {"txtGateway3",         "0",                     98,  {0}},
        {"txtGateway4",         "254",                   99,  {254}},
        {"cmbPrintSpeed",       "3",                     132, {3}},
        {"cmbHeatAdj",          "-7",                    130, {0xF9, 0xFF}}}},
    // The A layout keeps the paper item + 1 at 59 and its kind at 58.
    {"T_frmParaSet_Ash", {
        {"cmbDensity",          "3",                     34,  {3}},
        {"gpbPrintType",        "0",                     76,  {0}},
        {"cmbCodepage",         "PC858(Euro)",           55,  {19}},
        {"gpbAutoPosition",     "0",                     83,  {0}},
        {"txtLabelMaxLength",   "500",                   70,  {0xA0, 0x0F}},
        {"cmbJudgePaperMode",   "_PaperType_Receipt",    58,  {0, 2}},
        {"gpbReprintWhenError", "0",                     100, {0}},
        {"gpbSmallLabel",       "0",                     101, {0}},
        {"txtStopPrint",        "90",                    104, {90}},
        {"cmbDHCP",             "FormParaSet_Ash_cmbDHCP_Item2", 84, {1}},
        {"txtIP1",              "192",                   88,  {192}},
        {"txtIP2",              "168",                   89,  {168}},
        {"txtIP3",              "0",                     90,  {0}},
        {"txtIP4",              "100",                   91,  {100}},
        {"txtSubnet1",          "255",                   92,  {255}},
        {"txtSubnet2",          "255",                   93,  {255}},
        {"txtSubnet3",          "255",                   94,  {255}},
        {"txtSubnet4",          "0",                     95,  {0}},
        {"txtGateway1",         "192",                   96,  {192}},
        {"txtGateway2",         "168",                   97,  {168}},
        {"txtGateway3",         "0",                     98,  {0}},
        {"txtGateway4",         "1",                     99,  {1}}}},
    {"T_frmParaSet_Ash_Moss", {
        {"cmbDensity",          "4",                     34,  {4}},
        {"gpbPrintType",        "0",                     76,  {0}},
        {"cmbCodepage",         "Iran II",               55,  {57}},
        {"gpbAutoPosition",     "0",                     83,  {0}},
        {"cmbJudgePaperMode",   "_PaperType_BlackMark",  58,  {2, 3}},
        {"gpbReprintWhenError", "0",                     100, {0}},
        {"gpbSmallLabel",       "0",                     101, {0}},
        {"txtStopPrint",        "15",                    104, {15}},
        {"cmbDHCP",             "FormParaSet_Ash_cmbDHCP_Item2", 84, {1}},
        {"txtIP1",              "192",                   88,  {192}},
        {"txtIP2",              "168",                   89,  {168}},
        {"txtIP3",              "2",                     90,  {2}},
        {"txtIP4",              "3",                     91,  {3}},
        {"txtSubnet1",          "255",                   92,  {255}},
        {"txtSubnet2",          "255",                   93,  {255}},
        {"txtSubnet3",          "252",                   94,  {252}},
        {"txtSubnet4",          "0",                     95,  {0}},
        {"txtGateway1",         "192",                   96,  {192}},
        {"txtGateway2",         "168",                   97,  {168}},
        {"txtGateway3",         "2",                     98,  {2}},
        {"txtGateway4",         "1",                     99,  {1}},
        {"cmbPrintSpeed",       "5",                     126, {5}},
        {"cmbHeatAdj",          "11",                    128, {0x0B, 0x00}}}},
    {"T_frmParaSet_Ash_Beech", {
        {"cmbDensity",          "1",                     34,  {1}},
        {"gpbPrintType",        "0",                     76,  {0}},
        {"cmbCodepage",         "ISO8859-15(Latin9)",    55,  {40}},
        {"gpbAutoPosition",     "0",                     83,  {0}},
        {"txtLabelMaxLength",   "64",                    70,  {0x00, 0x02}},
        {"cmbJudgePaperMode",   "_PaperType_Receipt",    58,  {0, 2}},
        {"gpbReprintWhenError", "0",                     100, {0}},
        {"gpbSmallLabel",       "0",                     101, {0}},
        {"txtStopPrint",        "240",                   104, {240}},
        {"cmbPrintSpeed",       "4",                     126, {4}},
        {"cmbHeatAdj",          "-9",                    128, {0xF7, 0xFF}}}},
    // The P layout: Poplar keeps the paper item at 59 and its kind at 58.
    {"T_frmParaSet_Poplar", {
        {"cmbBaudRate",         "#3",                    4,   {3}},
        {"cmbDensity",          "7",                     34,  {7}},
        {"gpbAutoPosition",     "0",                     82,  {0}},
        {"cmbInternationalCharacter", "Italy",               56,  {6}},
        {"cmbCodepage",         "WPC1250",               55,  {45}},
        {"cmbJudgePaperMode",   "_PaperType_Receipt",    58,  {0, 2}},
        {"cmbProtocolType",     "TSC Protocol",          61,  {1}},
        {"txtMarkMaxLength",    "200",                   68,  {0x40, 0x06}},
        {"txtLabelMinLength",   "40",                    64,  {0x40, 0x01}},
        {"txtLabelMaxLength",   "380",                   70,  {0xE0, 0x0B}},
        {"txtValleyThresholdRate", "75",                 66,  {75}},
        {"txtVoltageBetweenLabelGap", "2.5",             62,  {0x1F, 0x0C}},
        {"cmbPrintSpeed",       "5",                     92,  {5}},
        {"cmbHeatAdj",          "-2",                    90,  {0xFE, 0xFF}}}},
    // Walnut writes its name (zero-filled up to byte 25) before the password
    // over bytes 20 to 23, and keeps the paper item at 58 alone.
    {"T_frmParaSet_Walnut", {
        {"txtBTName",           "Walnut-12",             10,  chars("Walnut-12\0\0\0\0\0\0\0"sv)},
        {"txtBTPWD",            "9876",                  20,  chars("9876"sv)},
        {"cmbInternationalCharacter", "Norway",              56,  {9}},
        {"cmbCodepage",         "PC852(Latin 2)",        55,  {18}},
        {"cmbJudgePaperMode",   "_PaperType_BlackMark",  58,  {2}},
        {"cmbProtocolType",     "TSC Protocol",          61,  {1}},
        {"ComboBox1",           "Codepage",              67,  {1}},
        {"gpbAutoPosition",     "0",                     82,  {0}},
        {"cmbDensity",          "9",                     34,  {9}},
        {"cmbPrintSpeed",       "3",                     92,  {3}},
        {"cmbHeatAdj",          "15",                    90,  {0x0F, 0x00}}}},
    {"T_frmParaSet_Yew", {
        {"cmbBaudRate",         "38400",                 52,  {2}},
        {"cmbCodepage",         "ISO-8859-1(West Europe)", 58, {59}},
        {"cmbDensity",          "4",                     57,  {3}},
        {"cmbBuzzerSound",      "2",                     68,  {2}},
        {"cmbBackLight",        "3",                     69,  {3}},
        {"cmbSenserLoaction",   "#1",                    79,  {1}},
        {"txtPrintToStop",      "89",                    8,   {89}},
        {"txtHOrigin",          "33",                    12,  {33}},
        {"txtVOrigin",          "0",                     14,  {0}},
        {"gpbReprintWhenError", "0",                     76,  {0}},
        {"gpbPrintReprint",     "0",                     80,  {0}},
        {"txtStopPrint",        "100",                   82,  {100}}}},
    {"T_frmParaSet_Yew_Moss", {
        {"cmbBaudRate",         "115200",                52,  {4}},
        {"cmbCodepage",         "MIK(Cyrillic/Bulgarian)", 58, {54}},
        {"cmbDensity",          "5",                     57,  {4}},
        {"cmbBuzzerSound",      "1",                     68,  {1}},
        {"cmbBackLight",        "2",                     69,  {2}},
        {"cmbSenserLoaction",   "#1",                    79,  {1}},
        {"txtPrintToStop",      "45",                    8,   {45}},
        {"txtHOrigin",          "0",                     12,  {0}},
        {"txtVOrigin",          "89",                    14,  {89}},
        {"gpbReprintWhenError", "0",                     76,  {0}},
        {"gpbPrintReprint",     "0",                     80,  {0}},
        {"txtStopPrint",        "5",                     82,  {5}},
        {"RadioGroup1",         "0",                     81,  {0}},
        {"cmbPrintSpeed",       "6",                     78,  {6}},
        {"cmbHeatAdj",          "-5",                    84,  {0xFB, 0xFF}}}},
    {"T_frmParaSet_Spruce", {
        {"txtBTName",           "Vorn-Spruce-0001",      215, chars("Vorn-Spruce-0001"sv)},
        {"txtBTPWD",            "2468",                  231, chars("2468"sv)},
        {"chkSimplePairing",    "0",                     236, {0}},
        {"cmbCodepage",         "WPC1251(Cyrillic)",     58,  {46}},
        {"cmbDensity",          "#2",                    57,  {2}},
        {"cmbDetectMode",       "#2",                    60,  {2}},
        {"txtPrintToStop",      "10",                    8,   {10}},
        {"txtHOrigin",          "89",                    12,  {89}},
        {"txtVOrigin",          "1",                     14,  {1}},
        {"gpbReprintWhenError", "0",                     76,  {0}},
        {"gpbPrintReprint",     "0",                     80,  {0}},
        {"cmbPrintSpeed",       "4",                     78,  {4}},
        {"cmbHeatAdj",          "9",                     84,  {0x09, 0x00}},
        {"txtStopPrint",        "180",                   82,  {180}}}},
};
// clang-format on

TEST(BlockRoundTrip, EveryDialogWritesEachChangedSettingAtItsPlaceAndKeepsEveryOtherByte) {
  // Command plugin passed into the context. It is built from a directory path that does not exist.
  const CommandsPlugin plugin("/nonexistent/");
  // Shared by every dialog below. It holds the model name twice, the type-list lookup, and a text
  // lookup that returns its key unchanged, so list items read as their keys. That is why the Ash
  // rows name the DHCP item by its key. It also holds the plugin and the flags with the one mode
  // row set.
  const FamilyContext context{std::string(kModel),
                              std::string(kModel),
                              typeList,
                              [](std::string_view key) { return std::string(key); },
                              plugin,
                              flagsWithModeRow(),
                              false,
                              {}};
  // One block read by every dialog. Each trip starts from these same bytes, and the expected and
  // written blocks are copies of it.
  const ParamBlock read = blockAsRead();
  // Dialogs that got a row. At the end this set is compared with the dialogs that BlockMembers
  // lists.
  std::set<std::string_view> dialogs;
  // Each trip builds a fresh BlockFamily, so no values carry over from one dialog to the next.
  for (const RoundTrip& trip : kRoundTrips) {
    // Labels every failure inside this iteration with the dialog name.
    SCOPED_TRACE(trip.dialog);
    dialogs.insert(trip.dialog);
    // A table name that FindBlockMember does not know stops the whole test here, because ASSERT
    // returns from the test body.
    const BlockMember* member = FindBlockMember(trip.dialog);
    ASSERT_NE(member, nullptr);
    // The family pairs the member's layout with the shared context. Its settings, values and byte
    // writes all come from these two.
    BlockFamily family(*member, context);
    // Filled by SplitSetting. The first read's contents are not checked, since every byte holds
    // its own offset rather than a chosen setting.
    std::vector<std::string> outOfList;
    family.SplitSetting(read, outOfList);

    // The table changes exactly the settings the dialog exchanges.
    std::set<std::string> exchanged;
    // Collects only settings marked exchanged. Settings the dialog holds but does not exchange
    // must not appear in the table.
    for (const SettingSpec& setting : family.settings()) {
      // Settings are gathered into a set, so a control listed twice counts once.
      if (setting.exchanged) exchanged.insert(setting.control);
    }
    // A control named by two rows also counts once here, so this comparison alone does not catch a
    // repeated row.
    std::set<std::string> changed;
    for (const Change& change : trip.changes) changed.insert(std::string(change.control));
    // Fails both when the table leaves out an exchanged setting and when it names one the dialog
    // does not exchange.
    EXPECT_EQ(changed, exchanged);

    std::vector<std::string> chosen;
    for (const Change& change : trip.changes) {
      // A control the family does not hold stops this test before its value is used.
      const SettingSpec* setting = family.find(change.control);
      ASSERT_NE(setting, nullptr) << change.control;
      // For list controls this turns the row's text or "#n" into the item index the control holds.
      const std::string value = controlValue(*setting, change.value);
      // The new value must differ from the one read. Otherwise a setting the dialog never writes
      // could still pass the byte check.
      EXPECT_NE(value, family.values().text(change.control)) << change.control << " keeps the value read";
      // CheckSettingValue must give no message for the value. This keeps each change to one the
      // dialog itself accepts, such as 255 for txtStopPrint.
      EXPECT_EQ(CheckSettingValue(*setting, value), std::nullopt) << change.control << " " << value;
      // Changes the control's value inside the family. Nothing reaches the block until
      // ReplacePrintSetting runs.
      family.change(change.control, value);
      chosen.push_back(value);
    }
    // The write starts from a copy of the read block. Any byte the dialog does not write therefore
    // keeps its offset value and must match the expected block.
    ParamBlock written = read;
    // Writes every exchanged setting into the block in place.
    family.ReplacePrintSetting(written);

    // The expected block also starts as the read block, so only the offsets the rows name can
    // differ from it.
    ParamBlock expected = read;
    for (const Change& change : trip.changes) {
      // Rows are copied in table order, so a later row overwrites an earlier one where they
      // overlap. For Walnut, the name row zero-fills 10 to 25, then the password row puts "9876"
      // over 20 to 23.
      std::copy(change.bytes.begin(), change.bytes.end(), expected.begin() + static_cast<long>(change.at));
    }
    // Every offset is compared, not only those the rows name. A byte written one place off
    // therefore fails both at its own offset and where it landed.
    for (std::size_t at = 0; at < expected.size(); ++at) {
      // ADD_FAILURE does not stop the loop, so all differing bytes of a dialog are reported with
      // their offsets and values.
      if (written[at] != expected[at]) {
        ADD_FAILURE() << "byte " << at << ": written " << static_cast<int>(written[at]) << ", expected "
                      << static_cast<int>(expected[at]);
      }
    }

    // Read back, the block shows the values chosen.
    outOfList.clear();
    // Reads the written block back into the same family, replacing the changed values with what
    // the bytes now give.
    family.SplitSetting(written, outOfList);
    // After the write, no setting read back may be reported in outOfList.
    EXPECT_TRUE(outOfList.empty());
    // Index i walks trip.changes and chosen together, since both were filled in the same order.
    for (std::size_t i = 0; i < trip.changes.size(); ++i) {
      // Each control must read back exactly the string it was given. For list controls that is the
      // item index, such as "16" for Hazel's WPC1252.
      EXPECT_EQ(family.values().text(trip.changes[i].control), chosen[i]) << trip.changes[i].control;
    }
  }
  // Every block dialog has its row.
  std::set<std::string_view> members;
  // Every dialog that BlockMembers lists, whether or not the table covers it.
  for (const BlockMember& member : BlockMembers()) members.insert(member.dialog);
  // A member with no table row, or a row naming a dialog no member has, fails here.
  EXPECT_EQ(dialogs, members);
}

}  // namespace
}  // namespace vorn
