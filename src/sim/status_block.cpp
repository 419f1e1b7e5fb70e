/*
 * Turns the "printer_status" setting, four hex digits, into the 20-byte status block with the
 * first pair at byte 17 and the second at byte 18; "2000" sets byte 17 to 0x20, cover open.
 */
#include "sim/status_block.h"

#include <cctype>

namespace vorn::sim {

namespace {

constexpr std::size_t kStatusDigits = 4;

// Only called on text that IsStatusSetting has accepted, so stoi cannot throw here.
std::uint8_t hexByte(std::string_view digits) {
  return static_cast<std::uint8_t>(std::stoi(std::string(digits), nullptr, 16));
}

}  // namespace

bool IsStatusSetting(std::string_view text) {
  if (text.size() != kStatusDigits) return false;
  for (const char digit : text) {
    if (std::isxdigit(static_cast<unsigned char>(digit)) == 0) return false;
  }
  return true;
}

std::optional<Bytes> StatusBlockOf(std::string_view setting) {
  if (!IsStatusSetting(setting)) return std::nullopt;
  Bytes block(kStatusBlockSize, 0);
  block[kStatusHighByte] = hexByte(setting.substr(0, 2));
  block[kStatusLowByte] = hexByte(setting.substr(2, 2));
  return block;
}

}  // namespace vorn::sim
