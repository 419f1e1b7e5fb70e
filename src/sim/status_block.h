#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/bytes.h"

namespace vorn::sim {

// The printer's status block: 20 bytes, byte 17 and byte 18 carrying the
// condition bits (byte 18: head too hot 01, standby 02, printing 04, TOF
// error 08, label end 10, ribbon end 20, label seizing 40, label jumping 80;
// byte 17: calibrating 01, cutter error 02, form error 04, memory write
// error 08, illegal command 10, cover open 20), every other byte 0.
inline constexpr std::size_t kStatusBlockSize = 20;
inline constexpr std::size_t kStatusHighByte = 17;
inline constexpr std::size_t kStatusLowByte = 18;
inline constexpr std::uint8_t kStatusCoverOpen = 0x20;

// The status as the "printer_status" setting keeps it: four hexadecimal
// digits, byte 17 then byte 18 ("0002": standby). Nothing for any other text.
[[nodiscard]] std::optional<Bytes> StatusBlockOf(std::string_view setting);

// "--status" and its setting: four hexadecimal digits.
[[nodiscard]] bool IsStatusSetting(std::string_view text);

}  // namespace vorn::sim
