#include "sim/profile_defaults.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "sim/param_block.h"

namespace vorn::sim {

namespace {

// Every named key the utility knows, with a value a printer fresh from the
// factory plausibly reports. Addresses come from the documentation range
// 192.0.2.0/24. "version", "printer_version" and "serial_no" are filled in per
// model.
constexpr std::pair<const char*, const char*> kValues[] = {
    {"com_baud", "9600"},
    {"com_flow", "none"},
    {"com_wordlength", "8"},
    {"com_stopbits", "1"},
    {"com_parity", "none"},
    {"bt_baud", "115200"},
    {"bt_name", "VornBT"},
    {"bt_pwd", "0000"},
    {"bt_mac", "00:1A:2B:00:00:01"},
    {"eth_dhcp", "on"},
    {"eth_ip", "192.0.2.10"},
    {"eth_mask", "255.255.255.0"},
    {"eth_gateway", "192.0.2.1"},
    {"eth_mac", "00:1A:2B:10:00:01"},
    {"wlan_ssid", "VornLab"},
    {"wlan_encry", "wpa2"},
    {"wlan_key", "labpass1"},
    {"wlan_dhcp", "on"},
    {"wlan_ip", "192.0.2.20"},
    {"wlan_mask", "255.255.255.0"},
    {"wlan_gateway", "192.0.2.1"},
    {"wlan_mac", "00:1A:2B:20:00:01"},
    {"dpi", "203"},
    {"dpl", "8"},
    {"heat_adj", "0"},
    {"density", "8"},
    {"speed", "4"},
    {"sw_ribbon", "off"},
    {"sw_cutter", "off"},
    {"sw_peeloff", "off"},
    {"pwm", "50"},
    {"dis_of_tearoff", "0"},
    {"dis_of_thermal", "0"},
    {"year", "2026"},
    {"month", "1"},
    {"date", "15"},
    {"hour", "8"},
    {"minute", "30"},
    {"second", "0"},
    {"lcd_language", "english"},
    {"lcd_pwd", "0000"},
    {"darkness", "15"},
    {"print_speed", "4"},
    {"label_width", "832"},
    {"control_codes", "normal"},
    {"column_offset", "0"},
    {"row_offset", "0"},
    {"control_prefix", "~"},
    {"format_prefix", "^"},
    {"delimiter_char", ","},
    {"label_top", "0"},
    {"letf_position", "0"},
    {"print_width", "832"},
    {"print_height", "1200"},
    {"demo_star_x", "0"},
    {"demo_star_y", "0"},
    {"ppl", "tspl"},
    {"unit", "mm"},
    {"media_sensor", "gap"},
    {"paper_width", "100"},
    {"paper_height", "150"},
    {"reference_x", "0"},
    {"reference_y", "0"},
    {"offset", "0"},
    {"shift_x", "0"},
    {"shift_y", "0"},
    {"code_page", "437"},
    {"country_code", "001"},
    {"max_length", "1000"},
    {"print_mode", "tear"},
    {"version", ""},
    {"serial_no", ""},
    {"mileage_reset", "0"},
    {"mileage", "152"},
    {"cutter_cnt_reset", "0"},
    {"cutter_cnt", "0"},
    {"cut_piece", "1"},
    {"direction", "0"},
    {"mirron", "off"},
    {"reprint_after_error", "on"},
    {"media_power_up", "none"},
    {"head_close", "none"},
    {"tear_off", "0"},
    // Byte 17 and byte 18 of the status block in hexadecimal: standing by.
    {"printer_status", "0002"},
    {"front_ad", "128"},
    {"print_method", "direct"},
    {"sensor_select", "transmissive"},
    {"heat_sw", "off"},
    {"speed_sw", "off"},
    {"top_of_form_backup", "off"},
    {"calibration_paper_len", "0"},
    {"calibration_gap_len", "0"},
    {"fonts", "0"},
    {"userfont_download", "0"},
    {"bitmaps", "0"},
    {"labels", "0"},
    {"autoform", ""},
    {"autoform_switch", "off"},
    {"use_capacity", "512"},
    {"remain_capacity", "7680"},
    {"use_capacity_ram", "64"},
    {"remain_capacity_ram", "960"},
    {"lcd_logo_capacity", "32"},
    {"lcd_mcu_ver", "1.0.2"},
    {"lcd_osd_ver", "1.0.0"},
    {"platenin_locat", "off"},
    {"platenin_enter_pause", "off"},
    {"font_language", "english"},
    {"wifi_version", "1.0.5"},
    {"wifi_mac", "00:1A:2B:30:00:01"},
    {"wifi_mode", "sta"},
    {"wifi_port", "9100"},
    {"wifi_name", "vornwifi"},
    {"wifi_password", "12345678"},
    {"wifi_dhcp", "on"},
    {"wifi_ip", "192.0.2.30"},
    {"wifi_ap_channel", "6"},
    {"wifi_sta_name", "VornLab"},
    {"wifi_sta_password", "labpass1"},
    {"wifi_sta_ip", "192.0.2.31"},
    {"wifi_sta_auth", "wpa2"},
    {"wifi_sta_encry", "aes"},
    {"wifi_wep_keyid", "1"},
    {"wifi_ap_name", "Vorn-AP"},
    {"wifi_ap_ip", "192.0.2.254"},
    {"wifi_ap_auth", "wpa2"},
    {"wifi_ap_password", "12345678"},
    {"arabic_mode", "off"},
    {"factory_produce_time", "20260115"},
    {"pack_length", "1024"},
    {"pic_start_pos", "0"},
    {"rfid_wr", "off"},
    {"rfid_power_level", "20"},
    {"rfid_rssi_level", "0"},
    {"rfid_version", "none"},
    {"update_method", "usb"},
    {"printer_version", ""},
    {"manu_id", "Vorn"},
    {"max_speed", "6"},
    {"min_speed", "2"},
    {"stickers_times", "0"},
};

Bytes word(std::uint16_t value) {
  return {static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>(value >> 8)};
}

// Numbered keys of the record dialogs: byte keys, word keys (low byte first)
// and text keys (the text; an answer pads it with zero bytes).
std::map<std::uint16_t, Bytes> commonKeys() {
  return {
      {104, TextBytes("VornBT")},  // Bluetooth name
      {105, TextBytes("0000")},    // Bluetooth password
      {106, {1}},                  // simple pairing
      {108, {1}},                  // baud rate index: 9600
      {202, {4}},                  // print speed
      {203, {8}},                  // density
      {206, {1}},                  // paper type: label
      {208, word(0)},              // stop position, dots
      {213, {0}},
      {236, {0}},
      {238, {0}},
      {240, {90}},  // heating fine-tune, 50..130
      {312, {1}},
      {322, word(437)},  // code page
      {404, {1}},        // buzzer
      {414, {2}},        // backlight
      {416, {0}},        // anti-stick
  };
}

// The most common block layout: baud index, density, paper type, command
// language, longest label (dots, low byte first), DHCP, address, mask,
// gateway, reprint after error, speed, shortest label.
constexpr BlockBytes kBlock[] = {
    {4, {1}},
    {34, {8}},
    {58, {1}},
    {61, {1}},
    {70, {0x40, 0x1F}},
    {84, {1}},
    {88, {192, 0, 2, 10}},
    {92, {255, 255, 255, 0}},
    {96, {192, 0, 2, 1}},
    {100, {1}},
    {132, {4}},
    {134, {0x40, 0x00}},
};

}  // namespace

void PutBlockBytes(Bytes& block, const BlockBytes& place) {
  std::size_t at = place.offset;
  for (const std::uint8_t byte : place.bytes) {
    if (at < block.size()) {
      block[at] = byte;
    }
    ++at;
  }
}

PrinterSettings CommonSettings() {
  PrinterSettings settings;
  for (const auto& [key, value] : kValues) {
    settings.values.emplace(key, value);
  }
  settings.keys = commonKeys();
  settings.block.assign(kBlockSize, 0);
  for (const auto& place : kBlock) {
    PutBlockBytes(settings.block, place);
  }
  SealBlock(settings.block);
  return settings;
}

}  // namespace vorn::sim
