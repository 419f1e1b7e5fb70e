#include "sim/model_profile.h"

#include <cstdio>
#include <initializer_list>
#include <utility>

#include "core/text_helpers.h"

namespace vorn::sim {

namespace {

using ValueList = std::initializer_list<std::pair<const char*, const char*>>;

// Values every model starts with; a profile overrides or adds its own. The
// words are those the parameter dialogs exchange.
constexpr ValueList kCommonValues = {
    {"bt_mac", ""},
    {"bt_name", ""},
    {"bt_pwd", "0000"},
    {"code_page", "437"},
    {"com_baud", "9600"},
    {"com_parity", "none"},
    {"com_stopbits", "1"},
    {"com_wordlength", "8"},
    {"demo_star_x", "0"},
    {"demo_star_y", "0"},
    {"density", "8"},
    {"dpi", "203"},
    {"eth_dhcp", "on"},
    {"eth_gateway", "192.168.1.1"},
    {"eth_ip", "192.168.1.100"},
    {"eth_mask", "255.255.255.0"},
    {"heat_adj", "0"},
    {"manu_id", "Vorn"},
    {"media_power_up", "none"},
    {"media_sensor", "gap"},
    {"platenin_enter_pause", "off"},
    {"platenin_locat", "off"},
    {"print_height", "1200"},
    {"print_mode", "tear"},
    {"print_width", "832"},
    {"reprint_after_error", "on"},
    {"sensor_select", "transmissive"},
    {"speed", "4"},
    {"stickers_times", "0"},
    {"sw_ribbon", "off"},
    {"tear_off", "0"},
};

struct ProfileDefinition {
  const char* name;
  int protocolCode;
  std::initializer_list<std::uint8_t> version;
  const char* serialNumber;
  ValueList values;
};

// To add a model, add a line; "version", "printer_version" and "serial_no"
// follow from the version bytes and the serial number.
const ProfileDefinition kDefinitions[] = {
    {"Hawthorn", kProtocolTspl, {1, 2, 7}, "VH23010001",
     {{"ppl", "tspl"}, {"bt_mac", "00:1A:2B:3C:4D:5E"}, {"bt_name", "Hawthorn"}}},
    {"Hornbeam", kProtocolTspl, {2, 0, 3, 1}, "VB23050017",
     {{"ppl", "tsc"}, {"dpi", "300"}, {"print_width", "1248"}, {"speed", "6"}}},
    {"Laurel", kProtocolCpcl, {1, 5, 0}, "VL22110042", {{"com_baud", "115200"}}},
    {"Pine", kProtocolEsc, {3, 1, 2}, "VP22080005", {{"media_sensor", "continuous"}}},
    {"Juniper", kProtocolZpl, {1, 0, 4}, "VJ23030011", {{"ppl", "zpl"}, {"density", "15"}}},
};

constexpr const char* kDefaultModel = "Hawthorn";

ModelProfile makeProfile(const ProfileDefinition& definition) {
  ModelProfile profile{definition.name, definition.protocolCode, Bytes(definition.version), {}};
  for (const auto& [key, value] : kCommonValues) {
    profile.values[key] = value;
  }
  for (const auto& [key, value] : definition.values) {
    profile.values[key] = value;
  }
  profile.values["version"] = VersionText(profile.version);
  profile.values["printer_version"] = profile.name + " " + VersionText(profile.version);
  profile.values["serial_no"] = definition.serialNumber;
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
