/*
 * Writes and checks the 256-byte parameter block's marker and checksum. SealBlock and
 * StoreChecksum first resize the block to kBlockSize, padding with zeros or truncating. BlockFault
 * checks size, then marker, then checksum, and names the first one that fails.
 */
#include "sim/param_block.h"

namespace vorn::sim {

namespace {

// The sum covers bytes 0..253 only, so the two checksum bytes do not feed into their own value; it
// is stored low byte first.
std::uint16_t checksumOf(std::span<const std::uint8_t> block) { return ByteSum16(block.first(kBlockChecksumAt)); }

}  // namespace

void SealBlock(Bytes& block) {
  block.resize(kBlockSize);
  block[0] = kBlockMarker;
  StoreChecksum(block);
}

void StoreChecksum(Bytes& block) {
  block.resize(kBlockSize);
  const std::uint16_t sum = checksumOf(block);
  block[kBlockChecksumAt] = static_cast<std::uint8_t>(sum & 0xFF);
  block[kBlockChecksumAt + 1] = static_cast<std::uint8_t>(sum >> 8);
}

std::optional<std::string> BlockFault(std::span<const std::uint8_t> block) {
  if (block.size() != kBlockSize) {
    return "size";
  }
  if (block[0] != kBlockMarker) {
    return "marker";
  }
  const std::uint16_t sum = checksumOf(block);
  if (block[kBlockChecksumAt] != (sum & 0xFF) || block[kBlockChecksumAt + 1] != (sum >> 8)) {
    return "checksum";
  }
  return std::nullopt;
}

}  // namespace vorn::sim
