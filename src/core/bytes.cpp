/*
 * Small byte helpers: hex and text rendering of a byte span, a 16-bit additive sum, and reading a
 * whole file into memory.
 */
#include "core/bytes.h"

#include <array>
#include <fstream>

namespace vorn {

std::string BytesToHex(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  // Each byte takes exactly three characters, two digits and a blank, so the reserve is exact.
  hex.reserve(bytes.size() * 3);
  for (std::uint8_t byte : bytes) {
    hex.push_back(kDigits[byte >> 4]);
    hex.push_back(kDigits[byte & 0x0F]);
    hex.push_back(' ');
  }
  return hex;
}

std::string BytesToText(std::span<const std::uint8_t> bytes, std::size_t count) {
  std::string text;
  const std::size_t end = std::min(count, bytes.size());
  // The loop ends at the first byte below 33 even before `count`; bytes 128 and above are kept as
  // single chars.
  for (std::size_t i = 0; i < end && bytes[i] >= 33; ++i) {
    text.push_back(static_cast<char>(bytes[i]));
  }
  return text;
}

std::uint16_t ByteSum16(std::span<const std::uint8_t> bytes) {
  // The sum is accumulated in 32 bits and cut to the low 16 at the end: bytes FF FF 02 give 0x200.
  std::uint32_t sum = 0;
  for (std::uint8_t byte : bytes) {
    sum += byte;
  }
  return static_cast<std::uint16_t>(sum & 0xFFFF);
}

std::optional<Bytes> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  Bytes content;
  std::array<char, 1024> block{};
  // The last short block fails the read but still has a positive gcount, so its bytes are kept;
  // the next pass reads nothing and ends the loop.
  while (in.read(block.data(), block.size()) || in.gcount() > 0) {
    content.insert(content.end(), block.begin(), block.begin() + in.gcount());
  }
  // Reaching the end sets eof and fail as expected; only bad marks a real read error.
  if (in.bad()) {
    return std::nullopt;
  }
  return content;
}

Bytes TextBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

}  // namespace vorn
