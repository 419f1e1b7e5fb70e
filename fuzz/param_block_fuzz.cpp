// Checks arbitrary bytes as a received parameter block: only a whole block with
// the marker and its checksum passes, and any block that passes is one the
// program could have sealed itself.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "fuzz_require.h"
#include "protocol/param_block.h"

using vorn::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> received(data, size);
  const vorn::ParamBlockCheck check = vorn::CheckParamBlock(received);
  if (check != vorn::ParamBlockCheck::Ok) {
    Require(vorn::ParamBlockErrorKey(check)[0] == '_');
    return 0;
  }
  Require(size == vorn::kParamBlockSize && data[0] == vorn::kParamBlockMarker);
  vorn::ParamBlock block{};
  std::copy(received.begin(), received.end(), block.begin());
  const std::uint16_t sum = vorn::ParamBlockChecksum(block);
  Require(block[vorn::kParamBlockChecksumLow] == (sum & 0xFF) && block[vorn::kParamBlockChecksumHigh] == (sum >> 8));
  return 0;
}
