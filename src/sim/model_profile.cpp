/*
 * Builds the fixed set of virtual-printer profiles from a compact definition table and serves
 * lookups and version text for them. Each definition becomes a ModelProfile on the first call to
 * BuiltInProfiles. The build starts from the common settings, then applies the key and block
 * family defaults, then the model's own values, keys and block bytes. It then seals the block and
 * writes the values derived from it, the version, the serial number and the RFID unit. FindProfile
 * and DefaultProfile search that one static vector, which is never changed afterwards, so the
 * pointers and references they return stay valid. WithFirmware, ParseFirmwareVersion and
 * VersionText share the 3- or 4-byte version form.
 */
#include "sim/model_profile.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <initializer_list>
#include <iterator>
#include <utility>

#include "core/text_helpers.h"
#include "sim/block_families.h"
#include "sim/key_families.h"
#include "sim/network_settings.h"
#include "sim/param_block.h"
#include "sim/profile_defaults.h"
#include "sim/storage_profiles.h"

namespace vorn::sim {

namespace {

using ValueList = std::initializer_list<std::pair<const char*, const char*>>;
// An aggregate, not a pair, so the bytes' array lives as long as the table.
struct KeyBytes {
  // The numbered key these bytes are stored under in settings.keys; an entry replaces any value
  // already there for that number.
  std::uint16_t number;
  std::initializer_list<std::uint8_t> bytes;
};
using KeyList = std::initializer_list<KeyBytes>;
using BlockList = std::initializer_list<BlockBytes>;

// One model's source data; makeProfile copies each field into the ModelProfile or uses it to
// derive settings, and nothing reads the definition after startup.
struct ProfileDefinition {
  const char* name;
  int protocolCode;
  ExchangeFamily family;
  // Three bytes, or four with a beta number; {1, 2, 7} shows as "1.02.7" through VersionText.
  std::initializer_list<std::uint8_t> version;
  // Stored as the "serial_no" value after the model's own values, so a "serial_no" entry in values
  // would be overwritten.
  const char* serialNumber;
  // Copied unchanged into the profile; zero for most of the line-up.
  std::uint32_t printedLength;
  // What the model has apart from the common settings.
  ValueList values;
  KeyList keys;
  // Each entry goes through PutBlockBytes before the block is sealed, so its bytes are covered by
  // the checksum.
  BlockList block;
};

// To add a model, add an entry; "version", "printer_version" and "serial_no"
// follow from the version bytes and the serial number, and the block's
// checksum is made afresh.
const ProfileDefinition kDefinitions[] = {
    {"Hawthorn",
     kProtocolTspl,
     ExchangeFamily::NamedValues,
     {1, 2, 7},
     "VH23010001",
     152400,
     {{"ppl", "tsc"}, {"bt_mac", "00:1A:2B:3C:4D:5E"}, {"bt_name", "Hawthorn"}},
     {{104, {'H', 'a', 'w', 't', 'h', 'o', 'r', 'n'}}},
     {}},
    {"Hornbeam",
     kProtocolTspl,
     ExchangeFamily::ParamBlock,
     {2, 0, 3, 1},
     "VB23050017",
     40210,
     {{"ppl", "tsc"}, {"dpi", "300"}, {"dpl", "12"}, {"print_width", "1248"}, {"label_width", "1248"}, {"speed", "6"}},
     {{202, {6}}},
     // Set up on a fixed address, as a shop-floor printer usually is: DHCP
     // off, address, mask and gateway (its named network values follow).
     {{132, {6}}, {84, {1}}, {88, {192, 0, 2, 87}}, {92, {255, 255, 255, 0}}, {96, {192, 0, 2, 254}}}},
    {"Laurel",
     kProtocolCpcl,
     ExchangeFamily::NumericKeys,
     {1, 5, 0},
     "VL22110042",
     981234,
     {{"com_baud", "115200"}, {"ppl", "cpcl"}},
     {{108, {5}}, {202, {5}}},
     {{4, {5}}, {61, {3}}}},
    {"Pine",
     kProtocolEsc,
     ExchangeFamily::ParamBlock,
     {3, 1, 2},
     "VP22080005",
     7000,
     {{"media_sensor", "continuous"}, {"ppl", "esc"}},
     {{206, {0}}},
     {{58, {0}}}},
    {"Juniper",
     kProtocolZpl,
     ExchangeFamily::NamedValues,
     {1, 0, 4},
     "VJ23030011",
     0,
     {{"ppl", "zpl"}, {"density", "15"}, {"darkness", "15"}, {"code_page", "850"}},
     {},
     {{61, {4}}}},
    // The rest of the line-up: the language, the exchange family and a version of their own.
    {"Juniper Plus",
     kProtocolZpl,
     ExchangeFamily::NamedValues,
     {1, 3, 1},
     "VJU24000101",
     0,
     {{"ppl", "zpl"}, {"code_page", "850"}},
     {},
     {}},
    {"Juniper RT",
     kProtocolZpl,
     ExchangeFamily::NamedValues,
     {1, 4, 2},
     "VJU24000102",
     0,
     {{"ppl", "zpl"}, {"code_page", "850"}},
     {},
     {}},
    {"Rowan", kProtocolTspl, ExchangeFamily::NumericKeys, {1, 5, 3}, "VRO24000103", 0, {{"ppl", "tspl"}}, {}, {}},
    {"Rowan-R", kProtocolTspl, ExchangeFamily::NumericKeys, {1, 6, 4}, "VRO24000104", 0, {{"ppl", "tspl"}}, {}, {}},
    {"Alder", kProtocolTspl, ExchangeFamily::NumericKeys, {1, 0, 5}, "VAL24000105", 0, {{"ppl", "tspl"}}, {}, {}},
    {"Alder-C", kProtocolTspl, ExchangeFamily::NumericKeys, {1, 1, 6}, "VAL24000106", 0, {{"ppl", "tspl"}}, {}, {}},
    {"Alder BT", kProtocolTspl, ExchangeFamily::NumericKeys, {1, 2, 7}, "VAL24000107", 0, {{"ppl", "tspl"}}, {}, {}},
    {"Alder-C BT", kProtocolTspl, ExchangeFamily::NumericKeys, {1, 3, 8}, "VAL24000108", 0, {{"ppl", "tspl"}}, {}, {}},
    {"Beech", kProtocolTspl, ExchangeFamily::ParamBlock, {1, 4, 9}, "VBE24000109", 0, {{"ppl", "tspl"}}, {}, {}},
    {"Spruce", kProtocolTspl, ExchangeFamily::ParamBlock, {1, 5, 0}, "VSP24000110", 0, {{"ppl", "tspl"}}, {}, {}},
    {"Spruce BT", kProtocolTspl, ExchangeFamily::ParamBlock, {1, 6, 1}, "VSP24000111", 0, {{"ppl", "tspl"}}, {}, {}},
    {"Teak", kProtocolTspl, ExchangeFamily::ParamBlock, {1, 0, 2}, "VTE24000112", 0, {{"ppl", "tspl"}}, {}, {}},
    {"Linden", kProtocolEsc, ExchangeFamily::ParamBlock, {1, 1, 3}, "VLI24000113", 0, {{"ppl", "esc"}}, {}, {}},
    {"Cypress", kProtocolTspl, ExchangeFamily::ParamBlock, {1, 2, 4}, "VCY24000114", 0, {{"ppl", "tspl"}}, {}, {}},
    {"Elm", kProtocolEsc, ExchangeFamily::ParamBlock, {1, 3, 5}, "VEL24000115", 0, {{"ppl", "esc"}}, {}, {}},
    {"Hazel", kProtocolTspl, ExchangeFamily::ParamBlock, {1, 4, 6}, "VHA24000116", 0, {{"ppl", "tspl"}}, {}, {}},
    {"TamarackBT", kProtocolTspl, ExchangeFamily::ParamBlock, {1, 5, 7}, "VTA24000117", 0, {{"ppl", "tspl"}}, {}, {}},
    {"Walnut", kProtocolTspl, ExchangeFamily::ParamBlock, {1, 6, 8}, "VWA24000118", 0, {{"ppl", "tspl"}}, {}, {}},
    {"Walnut BT", kProtocolTspl, ExchangeFamily::ParamBlock, {1, 0, 9}, "VWA24000119", 0, {{"ppl", "tspl"}}, {}, {}},
    {"Larch", kProtocolTspl, ExchangeFamily::ParamBlock, {1, 1, 0}, "VLA24000120", 0, {{"ppl", "tspl"}}, {}, {}},
    {"Yew", kProtocolTspl, ExchangeFamily::ParamBlock, {1, 2, 1}, "VYE24000121", 0, {{"ppl", "tspl"}}, {}, {}},
    {"Poplar", kProtocolEsc, ExchangeFamily::ParamBlock, {1, 3, 2}, "VPO24000122", 0, {{"ppl", "esc"}}, {}, {}},
    {"Olive", kProtocolEsc, ExchangeFamily::ParamBlock, {1, 4, 3}, "VOL24000123", 0, {{"ppl", "esc"}}, {}, {}},
    {"Quince", kProtocolTspl, ExchangeFamily::ParamBlock, {1, 5, 4}, "VQU24000124", 0, {{"ppl", "tspl"}}, {}, {}},
    {"Willow", kProtocolCpcl, ExchangeFamily::ParamBlock, {1, 6, 5}, "VWI24000125", 0, {{"ppl", "cpcl"}}, {}, {}},
    {"Mahogany", kProtocolCpcl, ExchangeFamily::NumericKeys, {1, 0, 6}, "VMA24000126", 0, {{"ppl", "cpcl"}}, {}, {}},
    {"Sycamore", kProtocolTspl, ExchangeFamily::ParamBlock, {1, 1, 7}, "VSY24000127", 0, {{"ppl", "tspl"}}, {}, {}},
    {"Magnolia", kProtocolTspl, ExchangeFamily::ParamBlock, {1, 2, 8}, "VMA24000128", 0, {{"ppl", "tspl"}}, {}, {}},
    {"Cedar", kProtocolTspl, ExchangeFamily::ParamBlock, {1, 3, 9}, "VCE24000129", 0, {{"ppl", "tspl"}}, {}, {}},
    {"Cedar-BT", kProtocolTspl, ExchangeFamily::ParamBlock, {1, 4, 0}, "VCE24000130", 0, {{"ppl", "tspl"}}, {}, {}},
    {"Fir", kProtocolTspl, ExchangeFamily::NumericKeys, {1, 5, 1}, "VFI24000131", 0, {{"ppl", "tspl"}}, {}, {}},
    {"Fir-BT", kProtocolTspl, ExchangeFamily::NumericKeys, {1, 6, 2}, "VFI24000132", 0, {{"ppl", "tspl"}}, {}, {}},
    {"Sequoia", kProtocolCpcl, ExchangeFamily::ParamBlock, {1, 0, 3}, "VSE24000133", 0, {{"ppl", "cpcl"}}, {}, {}},
    {"Sequoia-BT", kProtocolCpcl, ExchangeFamily::ParamBlock, {1, 1, 4}, "VSE24000134", 0, {{"ppl", "cpcl"}}, {}, {}},
    {"TamarackD", kProtocolTspl, ExchangeFamily::ParamBlock, {1, 2, 5}, "VTA24000135", 0, {{"ppl", "tspl"}}, {}, {}},
    {"TamarackX", kProtocolTspl, ExchangeFamily::ParamBlock, {1, 3, 6}, "VTA24000136", 0, {{"ppl", "tspl"}}, {}, {}},
    {"Fir-P", kProtocolTspl, ExchangeFamily::NumericKeys, {1, 4, 7}, "VFI24000137", 0, {{"ppl", "tspl"}}, {}, {}},
    {"Cypress Lite", kProtocolTspl, ExchangeFamily::ParamBlock, {1, 5, 8}, "VCY24000138", 0, {{"ppl", "tspl"}}, {}, {}},
    {"Ebony", kProtocolEsc, ExchangeFamily::ParamBlock, {1, 6, 9}, "VEB24000139", 0, {{"ppl", "esc"}}, {}, {}},
    {"Ebony-BT", kProtocolEsc, ExchangeFamily::ParamBlock, {1, 0, 0}, "VEB24000140", 0, {{"ppl", "esc"}}, {}, {}},
    {"Fig", kProtocolEsc, ExchangeFamily::ParamBlock, {1, 1, 1}, "VFI24000141", 0, {{"ppl", "esc"}}, {}, {}},
};

// DefaultProfile dereferences the lookup of this name without a check, so it must name an entry of
// kDefinitions.
constexpr const char* kDefaultModel = "Hawthorn";

// Matched against profile.name by exact, case-sensitive comparison in makeProfile; the version
// bytes become the profile's earlierFirmware.
struct EarlierFirmware {
  std::string_view model;
  std::initializer_list<std::uint8_t> version;
};

// Firmware of these models from before their current dialog: the utility
// opens their Moss dialogs for it (Hornbeam below 1.03.0, Yew and Pine below
// 1.0.0).
const EarlierFirmware kEarlierFirmware[] = {
    {"Hornbeam", {1, 2, 9}},
    {"Yew", {0, 9, 6}},
    {"Pine", {0, 9, 8}},
};

// Both values are overwritten from the current version bytes, so makeProfile and WithFirmware keep
// them in step; Hawthorn with {1, 2, 7} gets "1.02.7" and "Hawthorn 1.02.7".
void putVersionValues(ModelProfile& profile) {
  PrinterSettings& settings = profile.settings;
  settings.values.insert_or_assign("version", VersionText(profile.version));
  settings.values.insert_or_assign("printer_version",
                                   std::string(profile.name).append(" ").append(VersionText(profile.version)));
}

// The printers of the Maple dialog keep each named value as it is set.
constexpr std::string_view kModelsKeepingValuesAsSet[] = {"Juniper", "Juniper Plus", "Juniper RT"};

ModelProfile makeProfile(const ProfileDefinition& definition) {
  // Positional, in ModelProfile's field order: empty key rules, keepsValuesAsSet false and no
  // earlier firmware until the steps below set them.
  ModelProfile profile{definition.name,
                       definition.protocolCode,
                       definition.family,
                       Bytes(definition.version),
                       definition.printedLength,
                       CommonSettings(),
                       KeyRules{},
                       false,
                       Bytes{},
                       StorageProfileOf(definition.name),
                       RfidUnitOf(definition.name)};
  // The family defaults come first so that the loops below, which use insert_or_assign, replace
  // anything the families set under the same name or number.
  ApplyKeyFamily(profile);
  ApplyBlockFamily(profile);
  PrinterSettings& settings = profile.settings;
  for (const auto& [key, value] : definition.values) {
    settings.values.insert_or_assign(key, value);
  }
  for (const auto& [number, bytes] : definition.keys) {
    settings.keys.insert_or_assign(number, Bytes(bytes));
  }
  // Block bytes are placed before sealing; writing them after SealBlock would leave a stale
  // checksum.
  for (const auto& place : definition.block) {
    PutBlockBytes(settings.block, place);
  }
  // Even with no block entries the block ends up kBlockSize bytes long, with the marker and a
  // matching checksum.
  SealBlock(settings.block);
  if (BlockHoldsNetwork(profile.name)) TakeNetworkFromBlock(settings.block, settings.values);
  putVersionValues(profile);
  settings.values.insert_or_assign("serial_no", definition.serialNumber);
  // Only models for which RfidUnitOf returned a unit get an "rfid_version" value.
  if (profile.rfid) settings.values.insert_or_assign("rfid_version", profile.rfid->version);
  // The loop does not stop at the first match, so a later entry for the same model would replace
  // an earlier one.
  for (const auto& earlier : kEarlierFirmware) {
    if (earlier.model == profile.name) profile.earlierFirmware = Bytes(earlier.version);
  }
  // Exact, case-sensitive comparison against the three names in kModelsKeepingValuesAsSet.
  profile.keepsValuesAsSet = std::find(std::begin(kModelsKeepingValuesAsSet), std::end(kModelsKeepingValuesAsSet),
                                       profile.name) != std::end(kModelsKeepingValuesAsSet);
  return profile;
}

}  // namespace

// The function-local static is built once, on first use, and its initialisation is thread-safe
// under C++11; profiles appear in kDefinitions order.
const std::vector<ModelProfile>& BuiltInProfiles() {
  static const std::vector<ModelProfile> profiles = [] {
    std::vector<ModelProfile> made;
    for (const auto& definition : kDefinitions) {
      made.push_back(makeProfile(definition));
    }
    return made;
  }();
  return profiles;
}

// There is no null check; this relies on kDefaultModel being in the table.
const ModelProfile& DefaultProfile() { return *FindProfile(kDefaultModel); }

// A linear scan that lowers both names, so "hawthorn" and "HAWTHORN" both find "Hawthorn"; the
// first match in listing order is returned.
const ModelProfile* FindProfile(std::string_view name) {
  const std::string wanted = AsciiLower(name);
  for (const auto& profile : BuiltInProfiles()) {
    if (AsciiLower(profile.name) == wanted) {
      return &profile;
    }
  }
  return nullptr;
}

// Works on a copy and changes only the version bytes and the two version values; the serial
// number, the block and earlierFirmware stay as the built-in profile has them.
ModelProfile WithFirmware(ModelProfile profile, const Bytes& version) {
  profile.version = version;
  putVersionValues(profile);
  return profile;
}

std::optional<Bytes> ParseFirmwareVersion(std::string_view text) {
  Bytes version;
  while (true) {
    const std::size_t dot = text.find('.');
    const std::string_view part = text.substr(0, dot);
    unsigned number = 0;
    // from_chars for an unsigned type takes no sign or whitespace, and reports an error on
    // overflow, so "-1" and "+1" fail here.
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), number);
    // The size check fires when a fifth part arrives, before it would be appended.
    if (part.empty() || error != std::errc() || end != part.data() + part.size() || number > 255 ||
        version.size() == 4) {
      return std::nullopt;
    }
    version.push_back(static_cast<std::uint8_t>(number));
    if (dot == std::string_view::npos) break;
    // Skips the dot, so a trailing dot leaves an empty part that the next pass rejects.
    text.remove_prefix(dot + 1);
  }
  // Two parts or fewer parse cleanly but are refused here.
  if (version.size() < 3) return std::nullopt;
  return version;
}

// EPL is named here; every other code is handled by ProtocolTypeName.
std::string ProtocolName(int code) { return code == kProtocolEpl ? "EPL" : ProtocolTypeName(code); }

std::string FamilyName(ExchangeFamily family) {
  switch (family) {
    case ExchangeFamily::NamedValues:
      return "named-values";
    case ExchangeFamily::NumericKeys:
      return "numeric-keys";
    case ExchangeFamily::ParamBlock:
      return "param-block";
  }
  // Reached only for a value outside the three enumerators; it gives an empty name.
  return {};
}

// Fewer than three bytes give an empty string.
std::string VersionText(const Bytes& version) {
  if (version.size() < 3) {
    return {};
  }
  char text[32];
  // The minor number is padded to two digits: {2, 0, 3} gives "2.00.3". The longest result,
  // "255.255.255", fits the buffer.
  std::snprintf(text, sizeof text, "%u.%02u.%u", version[0], version[1], version[2]);
  std::string result = text;
  // A fourth byte of 0 adds nothing; {2, 0, 3, 1} gives "2.00.3 beta 1".
  if (version.size() > 3 && version[3] != 0) {
    result += " beta " + std::to_string(version[3]);
  }
  return result;
}

}  // namespace vorn::sim
