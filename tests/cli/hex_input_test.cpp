/*
 * Checks ParseHexWords. Hex digit pairs in either case, split across words in any way, become
 * bytes, and no words give no bytes. An odd digit, a non-hex character, an empty word or a 0x
 * prefix each give nullopt.
 */
#include "cli/hex_input.h"

#include <gtest/gtest.h>

namespace vorn::cli {
namespace {

struct HexCase {
  std::vector<std::string> words;
  std::optional<Bytes> bytes;
};

TEST(ParseHexWords, AcceptsPairsInAnyCaseAndRefusesTheRest) {
  const HexCase cases[] = {
      {{"1B", "1B", "08"}, Bytes{0x1B, 0x1B, 0x08}},
      {{"1b1b08"}, Bytes{0x1B, 0x1B, 0x08}},
      {{"5A5A5a", "43", "520A"}, Bytes{0x5A, 0x5A, 0x5A, 0x43, 0x52, 0x0A}},
      {{}, Bytes{}},
      {{"1"}, std::nullopt},
      {{"1B", "0G"}, std::nullopt},
      {{"1B", ""}, std::nullopt},
      {{"0x1B"}, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseHexWords(c.words), c.bytes);
  }
}

}  // namespace
}  // namespace vorn::cli
