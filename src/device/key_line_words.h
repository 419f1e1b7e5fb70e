#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vorn {

// The words of the key channel that the printer library itself speaks: it asks
// the production data with a key command of its own, below the key channel's
// operations, which build every other command from the same words.

// ESC FS "& V1 ": the start of every text key command and binary key record.
inline constexpr std::array<std::uint8_t, 7> kKeyPrefix = {0x1B, 0x1C, 0x26, 0x20, 0x56, 0x31, 0x20};
// CR LF: the end of every text key command.
inline constexpr std::array<std::uint8_t, 2> kLineEnd = {0x0D, 0x0A};
// The named value holding the production data, with its quotes.
inline constexpr std::string_view kValFactoryProduceTime = "\"factory_produce_time\"";

}  // namespace vorn
