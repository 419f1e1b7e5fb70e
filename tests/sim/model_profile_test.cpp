/*
 * Checks that each built-in model profile can stand for a printer. Names must be unique without
 * regard to case, the protocol code must be known, and the version must have three or four parts
 * and match its version text. Each profile needs a serial number, exactly the 141 value keys the
 * utility asks for, a parameter block without fault and the common numbered keys. Lookup by name,
 * protocol names and version text are checked as well.
 */
#include "sim/model_profile.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>

#include "core/text_helpers.h"
#include "sim/param_block.h"

namespace vorn::sim {
namespace {

TEST(SimModelProfiles, EachBuiltInProfileIsOneAPrinterCouldBe) {
  const std::set<int> protocolCodes = {kProtocolEsc, kProtocolTspl, kProtocolCpcl, kProtocolZpl, kProtocolEpl};
  std::set<std::string> names;
  for (const auto& profile : BuiltInProfiles()) {
    // Names are lowered before insertion, so two profiles differing only in case count as
    // duplicates. FindProfile must return this same object.
    EXPECT_TRUE(names.insert(AsciiLower(profile.name)).second) << profile.name << " twice";
    EXPECT_TRUE(protocolCodes.contains(profile.protocolCode)) << profile.name;
    EXPECT_TRUE(profile.version.size() == 3 || profile.version.size() == 4) << profile.name;
    EXPECT_EQ(profile.settings.values.at("version"), VersionText(profile.version)) << profile.name;
    EXPECT_FALSE(profile.settings.values.at("serial_no").empty()) << profile.name;
    EXPECT_EQ(FindProfile(profile.name), &profile);
  }
}

TEST(SimModelProfiles, CoverEachKindOfAnswerTheUtilityReads) {
  // True when any profile has this protocol and version length. Together the checks need TSPL with
  // both lengths and CPCL and ESC with three parts.
  auto has = [](int protocol, std::size_t versionLength) {
    for (const auto& profile : BuiltInProfiles()) {
      if (profile.protocolCode == protocol && profile.version.size() == versionLength) {
        return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(has(kProtocolTspl, 3));
  EXPECT_TRUE(has(kProtocolTspl, 4));
  EXPECT_TRUE(has(kProtocolCpcl, 3));
  EXPECT_TRUE(has(kProtocolEsc, 3));

  std::set<ExchangeFamily> families;
  for (const auto& profile : BuiltInProfiles()) {
    families.insert(profile.family);
  }
  // The profiles must span exactly three exchange families.
  EXPECT_EQ(families.size(), 3u) << "a model for each way of exchanging settings";
}

// Every named key the utility sends with getval and setval.
// clang-format off
constexpr const char* kValueKeys[] = {
    "com_baud", "com_flow", "com_wordlength", "com_stopbits", "com_parity", "bt_baud", "bt_name", "bt_pwd",
    "bt_mac", "eth_dhcp", "eth_ip", "eth_mask", "eth_gateway", "eth_mac", "wlan_ssid", "wlan_encry", "wlan_key",
    "wlan_dhcp", "wlan_ip", "wlan_mask", "wlan_gateway", "wlan_mac", "dpi", "dpl", "heat_adj", "density", "speed",
    "sw_ribbon", "sw_cutter", "sw_peeloff", "pwm", "dis_of_tearoff", "dis_of_thermal", "year", "month", "date",
    "hour", "minute", "second", "lcd_language", "lcd_pwd", "darkness", "print_speed", "label_width",
    "control_codes", "column_offset", "row_offset", "control_prefix", "format_prefix", "delimiter_char",
    "label_top", "letf_position", "print_width", "print_height", "demo_star_x", "demo_star_y", "ppl", "unit",
    "media_sensor", "paper_width", "paper_height", "reference_x", "reference_y", "offset", "shift_x", "shift_y",
    "code_page", "country_code", "max_length", "print_mode", "version", "serial_no", "mileage_reset", "mileage",
    "cutter_cnt_reset", "cutter_cnt", "cut_piece", "direction", "mirron", "reprint_after_error",
    "media_power_up", "head_close", "tear_off", "printer_status", "front_ad", "print_method", "sensor_select",
    "heat_sw", "speed_sw", "top_of_form_backup", "calibration_paper_len", "calibration_gap_len", "fonts",
    "userfont_download", "bitmaps", "labels", "autoform", "autoform_switch", "use_capacity", "remain_capacity",
    "use_capacity_ram", "remain_capacity_ram", "lcd_logo_capacity", "lcd_mcu_ver", "lcd_osd_ver",
    "platenin_locat", "platenin_enter_pause", "font_language", "wifi_version", "wifi_mac", "wifi_mode",
    "wifi_port", "wifi_name", "wifi_password", "wifi_dhcp", "wifi_ip", "wifi_ap_channel", "wifi_sta_name",
    "wifi_sta_password", "wifi_sta_ip", "wifi_sta_auth", "wifi_sta_encry", "wifi_wep_keyid", "wifi_ap_name",
    "wifi_ap_ip", "wifi_ap_auth", "wifi_ap_password", "arabic_mode", "factory_produce_time", "pack_length",
    "pic_start_pos", "rfid_wr", "rfid_power_level", "rfid_rssi_level", "rfid_version", "update_method",
    "printer_version", "manu_id", "max_speed", "min_speed", "stickers_times",
};
// clang-format on

TEST(SimModelProfiles, EveryModelHasEverySettingTheUtilityAsksFor) {
  // The count holds the list itself fixed. With the size check below, it means no profile carries
  // a value outside the list.
  ASSERT_EQ(std::size(kValueKeys), 141u);
  for (const auto& profile : BuiltInProfiles()) {
    const auto& settings = profile.settings;
    for (const char* name : kValueKeys) {
      EXPECT_TRUE(settings.values.contains(name)) << profile.name << ": " << name;
    }
    EXPECT_EQ(settings.values.size(), std::size(kValueKeys)) << profile.name << ": no value outside the key list";
    // BlockFault gives nullopt when the parameter block has no fault.
    EXPECT_EQ(BlockFault(settings.block), std::nullopt) << profile.name;
    for (const std::uint16_t number : {104, 202, 203, 206, 208, 312, 322}) {
      EXPECT_TRUE(settings.keys.contains(number)) << profile.name << ": key " << number;
    }
  }
  EXPECT_EQ(FindProfile("Hornbeam")->settings.values.at("dpi"), "300");
  EXPECT_EQ(FindProfile("Hawthorn")->settings.values.at("dpi"), "203");
}

TEST(SimModelProfiles, FindsModelsWithoutRegardToCase) {
  ASSERT_NE(FindProfile("hornbeam"), nullptr);
  EXPECT_EQ(FindProfile("hornbeam")->name, "Hornbeam");
  // A trailing space is not trimmed, and an empty name finds nothing.
  EXPECT_EQ(FindProfile("Hornbeam "), nullptr);
  EXPECT_EQ(FindProfile(""), nullptr);
  // The default profile is one of the built-ins, the same object rather than a copy.
  EXPECT_EQ(&DefaultProfile(), FindProfile(DefaultProfile().name));
}

TEST(SimModelProfiles, NamesProtocolsAndVersions) {
  EXPECT_EQ(ProtocolName(kProtocolEsc), "ESC");
  EXPECT_EQ(ProtocolName(kProtocolEpl), "EPL");
  // A code with no name comes back as its number in text.
  EXPECT_EQ(ProtocolName(2), "2");
  // The second part is padded to two digits. A fourth part of 0 is left out, and a non-zero one is
  // added as " beta N".
  EXPECT_EQ(VersionText({1, 2, 7}), "1.02.7");
  EXPECT_EQ(VersionText({1, 0, 4}), "1.00.4");
  EXPECT_EQ(VersionText({2, 0, 3, 0}), "2.00.3");
  EXPECT_EQ(VersionText({2, 0, 3, 1}), "2.00.3 beta 1");
}

}  // namespace
}  // namespace vorn::sim
