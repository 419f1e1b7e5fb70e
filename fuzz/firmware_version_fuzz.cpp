// Reads arbitrary bytes as a version answer and as a minimum version text: an
// answer is a version only at 3 or 4 bytes, a minimum has one to four numbers
// of 0 to 255, every version is at least itself and at least "0", and a
// missing number of a minimum counts as 0.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

#include "fuzz_require.h"
#include "protocol/firmware_version.h"

using vorn::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto version = vorn::ParseVersionAnswer(std::span<const std::uint8_t>(data, size));
  Require(version.has_value() == (size == 3 || size == 4));

  const auto minimum = vorn::ParseMinimumVersion(std::string_view(reinterpret_cast<const char*>(data), size));
  if (minimum) {
    Require(!minimum->empty() && minimum->size() <= 4);
    for (const int number : *minimum) {
      Require(number >= 0 && number <= 255);
    }
  }
  if (version) {
    const std::vector<int> own = {version->major, version->minor, version->build, version->beta.value_or(0)};
    Require(vorn::VersionAtLeast(*version, own));
    Require(vorn::VersionAtLeast(*version, {0}));
    if (minimum && minimum->size() < 4) {
      // A missing number counts as 0.
      std::vector<int> padded = *minimum;
      padded.push_back(0);
      Require(vorn::VersionAtLeast(*version, *minimum) == vorn::VersionAtLeast(*version, padded));
    }
  }
  return 0;
}
