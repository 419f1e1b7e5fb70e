/*
 * Tests the byte helpers. They format a hex dump, take printable text from the start of a buffer,
 * form a 16-bit byte checksum and read a whole file.
 */
#include "core/bytes.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace vorn {
namespace {

TEST(BytesToHex, UpperCaseDigitsEachFollowedByABlank) {
  EXPECT_EQ(BytesToHex(Bytes{0x1B, 0x1B, 0x08, 0xAF, 0x00}), "1B 1B 08 AF 00 ");
  EXPECT_EQ(BytesToHex(Bytes{}), "");
}

struct TextCase {
  Bytes bytes;
  std::size_t count;
  std::string text;
};

// Space and every control byte end the text, while bytes of 128 and above are kept as they are. A
// count larger than the buffer simply reads to its end.
TEST(BytesToText, StopsAtTheFirstByteBelow33OrAtTheCount) {
  const TextCase cases[] = {
      {TextBytes("V1.23\r\n"), 7, "V1.23"}, {TextBytes("AB CD"), 5, "AB"}, {TextBytes("ABCDEF"), 3, "ABC"},
      {TextBytes("ABC"), 10, "ABC"},        {Bytes{0x00, 'A'}, 2, ""},     {Bytes{'!', 0xB4, 0xF2}, 3, "!\xB4\xF2"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BytesToText(c.bytes, c.count), c.text);
  }
}

TEST(ByteSum16, SumsUnsignedBytesModulo65536) {
  EXPECT_EQ(ByteSum16(Bytes{0xFF, 0xFF, 0x02}), 0x0200);
  // 258 bytes of 255 sum to 65790, which wraps to 65790 - 65536 = 254.
  EXPECT_EQ(ByteSum16(Bytes(258, 0xFF)), static_cast<std::uint16_t>((258 * 255) % 65536));
  EXPECT_EQ(ByteSum16(Bytes(1000, 0xFF)), static_cast<std::uint16_t>((1000 * 255) % 65536));
}

// 2049 bytes, one past 2048, cycle through every byte value. An empty file reads as an empty
// vector, while a missing file gives nullopt.
TEST(ReadFileBytes, ReadsFilesAcrossBlockBoundaries) {
  test::TempDir dir;
  std::string content;
  for (int i = 0; i < 2049; ++i) {
    content.push_back(static_cast<char>(i % 256));
  }
  test::WriteFile(dir / "image.bin", content);
  const auto bytes = ReadFileBytes((dir / "image.bin").string());
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(*bytes, TextBytes(content));

  test::WriteFile(dir / "empty.bin", "");
  EXPECT_EQ(ReadFileBytes((dir / "empty.bin").string()), Bytes{});
  EXPECT_FALSE(ReadFileBytes((dir / "missing.bin").string()).has_value());
}

}  // namespace
}  // namespace vorn
