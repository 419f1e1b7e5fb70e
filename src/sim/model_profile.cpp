#include "sim/model_profile.h"

#include <cstdio>
#include <initializer_list>
#include <utility>

#include "core/text_helpers.h"
#include "sim/param_block.h"
#include "sim/profile_defaults.h"

namespace vorn::sim {

namespace {

using ValueList = std::initializer_list<std::pair<const char*, const char*>>;
// An aggregate, not a pair, so the bytes' array lives as long as the table.
struct KeyBytes {
  std::uint16_t number;
  std::initializer_list<std::uint8_t> bytes;
};
using KeyList = std::initializer_list<KeyBytes>;
using BlockList = std::initializer_list<BlockBytes>;

struct ProfileDefinition {
  const char* name;
  int protocolCode;
  ExchangeFamily family;
  std::initializer_list<std::uint8_t> version;
  const char* serialNumber;
  std::uint32_t printedLength;
  // What the model has apart from the common settings.
  ValueList values;
  KeyList keys;
  BlockList block;
};

// To add a model, add an entry; "version", "printer_version" and "serial_no"
// follow from the version bytes and the serial number, and the block's
// checksum is made afresh.
const ProfileDefinition kDefinitions[] = {
    {"Hawthorn", kProtocolTspl, ExchangeFamily::NamedValues, {1, 2, 7}, "VH23010001", 152400,
     {{"ppl", "tspl"}, {"bt_mac", "00:1A:2B:3C:4D:5E"}, {"bt_name", "Hawthorn"}},
     {{104, {'H', 'a', 'w', 't', 'h', 'o', 'r', 'n'}}},
     {}},
    {"Hornbeam", kProtocolTspl, ExchangeFamily::ParamBlock, {2, 0, 3, 1}, "VB23050017", 40210,
     {{"ppl", "tsc"}, {"dpi", "300"}, {"dpl", "12"}, {"print_width", "1248"}, {"label_width", "1248"}, {"speed", "6"}},
     {{202, {6}}},
     {{132, {6}}}},
    {"Laurel", kProtocolCpcl, ExchangeFamily::NumericKeys, {1, 5, 0}, "VL22110042", 981234,
     {{"com_baud", "115200"}, {"ppl", "cpcl"}},
     {{108, {5}}, {202, {5}}},
     {{4, {5}}, {61, {3}}}},
    {"Pine", kProtocolEsc, ExchangeFamily::ParamBlock, {3, 1, 2}, "VP22080005", 7000,
     {{"media_sensor", "continuous"}, {"ppl", "esc"}},
     {{206, {0}}},
     {{58, {0}}, {61, {0}}}},
    {"Juniper", kProtocolZpl, ExchangeFamily::NamedValues, {1, 0, 4}, "VJ23030011", 0,
     {{"ppl", "zpl"}, {"density", "15"}, {"darkness", "15"}},
     {},
     {{61, {4}}}},
};

constexpr const char* kDefaultModel = "Hawthorn";

ModelProfile makeProfile(const ProfileDefinition& definition) {
  ModelProfile profile{definition.name,  definition.protocolCode,  definition.family,
                       Bytes(definition.version), definition.printedLength, CommonSettings()};
  PrinterSettings& settings = profile.settings;
  for (const auto& [key, value] : definition.values) {
    settings.values.insert_or_assign(key, value);
  }
  for (const auto& [number, bytes] : definition.keys) {
    settings.keys.insert_or_assign(number, Bytes(bytes));
  }
  for (const auto& place : definition.block) {
    PutBlockBytes(settings.block, place);
  }
  SealBlock(settings.block);
  settings.values.insert_or_assign("version", VersionText(profile.version));
  settings.values.insert_or_assign("printer_version", std::string(profile.name).append(" ").append(VersionText(profile.version)));
  settings.values.insert_or_assign("serial_no", definition.serialNumber);
  return profile;
}

}  // namespace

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

const ModelProfile& DefaultProfile() { return *FindProfile(kDefaultModel); }

const ModelProfile* FindProfile(std::string_view name) {
  const std::string wanted = AsciiLower(name);
  for (const auto& profile : BuiltInProfiles()) {
    if (AsciiLower(profile.name) == wanted) {
      return &profile;
    }
  }
  return nullptr;
}

std::string ProtocolName(int code) {
  switch (code) {
    case kProtocolEsc:
      return "ESC";
    case kProtocolTspl:
      return "TSPL";
    case kProtocolCpcl:
      return "CPCL";
    case kProtocolZpl:
      return "ZPL";
    case kProtocolEpl:
      return "EPL";
    default:
      return std::to_string(code);
  }
}

std::string FamilyName(ExchangeFamily family) {
  switch (family) {
    case ExchangeFamily::NamedValues:
      return "named-values";
    case ExchangeFamily::NumericKeys:
      return "numeric-keys";
    case ExchangeFamily::ParamBlock:
      return "param-block";
  }
  return {};
}

std::string VersionText(const Bytes& version) {
  if (version.size() < 3) {
    return {};
  }
  char text[32];
  std::snprintf(text, sizeof text, "%u.%02u.%u", version[0], version[1], version[2]);
  std::string result = text;
  if (version.size() > 3 && version[3] != 0) {
    result += " beta " + std::to_string(version[3]);
  }
  return result;
}

}  // namespace vorn::sim
