#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vorn {

using Bytes = std::vector<std::uint8_t>;

// Each byte as two upper-case hexadecimal digits followed by one blank ("1B 1B 08 ").
std::string BytesToHex(std::span<const std::uint8_t> bytes);

// The first `count` bytes taken as characters, up to the first byte below 33
// (a blank or a control byte ends the text).
std::string BytesToText(std::span<const std::uint8_t> bytes, std::size_t count);

// Sum of the unsigned bytes modulo 65536.
std::uint16_t ByteSum16(std::span<const std::uint8_t> bytes);

// The whole file, read in blocks of 1024 bytes; nothing when it cannot be read.
std::optional<Bytes> ReadFileBytes(const std::string& path);

// The bytes of a text as it stands (no conversion).
Bytes TextBytes(std::string_view text);

}  // namespace vorn
