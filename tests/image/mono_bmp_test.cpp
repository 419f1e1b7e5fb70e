#include "image/mono_bmp.h"

#include <gtest/gtest.h>

#include "image/image_record.h"
#include "image/mono_rows.h"

namespace vorn::test {
namespace {

TEST(MonoBmpBytes, IsAOneBitBottomUpFileWithABlackAndWhitePalette) {
  // 3 × 2: rows padded to 4 bytes, the bottom row first, a set bit for white.
  const std::vector<std::uint8_t> file = image::MonoBmpBytes(MonoFromRows({"#.#", ".##"}));
  // clang-format off
  const std::vector<std::uint8_t> expected = {
      'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0,          // file header: size 70, rows at 62
      40, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 1, 0,         // 40-byte header, 3 × 2, 1 plane, 1 bit
      0, 0, 0, 0, 8, 0, 0, 0, 0xC4, 0x0E, 0, 0, 0xC4, 0x0E, 0, 0,  // uncompressed, 8 bytes, 96 dpi
      2, 0, 0, 0, 2, 0, 0, 0,                                  // two colours
      0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0,                         // black, white
      0x80, 0, 0, 0,                                           // ".##": white, black, black
      0x40, 0, 0, 0,                                           // "#.#": black, white, black
  };
  // clang-format on
  EXPECT_EQ(file, expected);
}

TEST(ReadMonoBitmap, ReadsBackWhatWasWritten) {
  const std::vector<std::string> rows = {"#........#.#.#.#.#.#.#.#.#.#.#.#.##", "..................................#",
                                         "###################################"};
  const image::MonoBitmapRead read = image::ReadMonoBitmap(image::MonoBmpBytes(MonoFromRows(rows)));
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(MonoRows(read.bitmap), rows);
}

TEST(ImageRecord, TenByThreeBitmap) {
  // R = 2, G = 1: 4 + 16 bytes; rows 3 to 7 zero, the low 6 bits of every
  // row's second byte zero.
  const std::vector<std::uint8_t> record = image::ImageRecord(MonoFromRows({"#.......##", "##########", ".#......#."}));
  // clang-format off
  const std::vector<std::uint8_t> expected = {
      2, 0, 1, 0,
      0x80, 0xC0,
      0xFF, 0xC0,
      0x40, 0x80,
      0, 0,  0, 0,  0, 0,  0, 0,  0, 0,
  };
  // clang-format on
  EXPECT_EQ(record, expected);
}

TEST(ImageRecord, CountsRowsAndGroupsLittleEndian) {
  // clang-format off
  const struct { std::uint32_t width, height; std::uint8_t header[4]; std::size_t size; } cases[] = {
      {8, 8, {1, 0, 1, 0}, 4 + 8},
      {9, 9, {2, 0, 2, 0}, 4 + 2 * 16},
      {2048, 1, {0, 1, 1, 0}, 4 + 256 * 8},
      {1, 2049, {1, 0, 0x01, 0x01}, 4 + 2056},
  };
  // clang-format on
  for (const auto& c : cases) {
    image::MonoBitmap all{c.width, c.height, std::vector<std::uint8_t>(std::size_t{c.width} * c.height, 1)};
    const std::vector<std::uint8_t> record = image::ImageRecord(all);
    ASSERT_EQ(record.size(), c.size) << c.width << " x " << c.height;
    EXPECT_TRUE(std::equal(c.header, c.header + 4, record.begin())) << c.width << " x " << c.height;
  }
}

}  // namespace
}  // namespace vorn::test
