/*
 * Tests EncodeBlockValue and DecodeBlockValue, which move one setting between its text value and
 * bytes at a place in a ParamBlock. Each write case starts from a block filled with 0xEE, so every
 * byte the encoder touches shows as a difference. It checks that exactly the expected bytes
 * changed and decodes them back. Read cases put raw bytes at offset 60 and check the decoded item
 * or text, including the fall-back to the first item when the bytes name nothing in the list.
 */
#include "params/block_codec.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "models/choice_list.h"
#include "models/code_pages.h"

namespace vorn {
namespace {

// Inclusive range as text, so numbers(-15, 15) gives 31 items and position "0" is −15.
std::vector<std::string> numbers(int first, int last) {
  std::vector<std::string> items;
  for (int number = first; number <= last; ++number) items.push_back(std::to_string(number));
  return items;
}

// The items are whatever FillCodePageChoice puts into a ChoiceList.
std::vector<std::string> codePages() {
  ChoiceList box;
  FillCodePageChoice(box);
  return box.items;
}

// A block of filler that no case writes, so that every byte written shows.
ParamBlock filler() {
  ParamBlock block{};
  block.fill(0xEE);
  return block;
}

// The bytes that differ between two blocks, by offset.
std::map<std::size_t, std::uint8_t> changed(const ParamBlock& before, const ParamBlock& after) {
  // Only offsets whose byte differs are kept, each mapped to its new byte.
  std::map<std::size_t, std::uint8_t> bytes;
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (before[i] != after[i]) bytes[i] = after[i];
  }
  return bytes;
}

struct WriteCase {
  const char* what;
  BlockEncoding encoding;
  BlockPlace place;
  std::string value;
  std::vector<std::string> items;
  std::map<std::size_t, std::uint8_t> bytes;  // every byte the write changes, and nothing else
  // An empty readBack means the written value itself is expected back.
  std::string readBack{};                     // what a read gives back, when not the value
};

TEST(BlockCodec, EachEncodingWritesOnlyItsOwnBytes) {
  const std::vector<std::string> speeds = numbers(2, 4);
  const std::vector<std::string> heat = numbers(-15, 15);
  // Worked numbers: "300" keeps only its low byte, 300 − 256 = 44 (0x2C). 500 mm becomes 4000
  // dots, stored low byte first as A0 0F. Speed "1" is the second item, "3", stored as 3. Heat "0"
  // is the first item, −15, stored as F1 FF, and "30" is +15, stored as 0F 00. Code-page position
  // 18 is stored as 33.
  const WriteCase cases[] = {
      {"index", BlockEncoding::Index, {34}, "3", numbers(0, 15), {{34, 3}}},
      {"switch", BlockEncoding::Switch, {100}, "1", {"_Disable", "_Enable"}, {{100, 1}}},
      {"number keeps its low 8 bits", BlockEncoding::Number, {114}, "300", {}, {{114, 0x2C}}, "44"},
      {"octet", BlockEncoding::Octet, {88}, "192", {}, {{88, 192}}},
      {"length 500 mm is 4000 dots", BlockEncoding::Length, {70}, "500", {}, {{70, 0xA0}, {71, 0x0F}}},
      {"speed is the item's number", BlockEncoding::Speed, {132}, "1", speeds, {{132, 3}}},
      {"heat -15", BlockEncoding::Heat, {130}, "0", heat, {{130, 0xF1}, {131, 0xFF}}},
      {"heat 15", BlockEncoding::Heat, {90}, "30", heat, {{90, 0x0F}, {91, 0x00}}},
      {"code page by its number", BlockEncoding::CodePage, {55}, "18", codePages(), {{55, 33}}},
      {"char set index", BlockEncoding::CharSet, {56}, "11", IntlCharsetNames(), {{56, 11}}},
      {"text, zero fill",
       BlockEncoding::Text,
       {199, 16},
       "VornBT",
       {},
       {{199, 'V'},
        {200, 'o'},
        {201, 'r'},
        {202, 'n'},
        {203, 'B'},
        {204, 'T'},
        {205, 0},
        {206, 0},
        {207, 0},
        {208, 0},
        {209, 0},
        {210, 0},
        {211, 0},
        {212, 0},
        {213, 0},
        {214, 0}}},
      {"check", BlockEncoding::Check, {162}, "1", {}, {{162, 1}}},
      {"A paper continuous", BlockEncoding::PaperTypeA, {58}, "1", numbers(0, 2), {{58, 0}, {59, 2}}},
      {"A paper label", BlockEncoding::PaperTypeA, {58}, "0", numbers(0, 2), {{58, 1}, {59, 1}}},
      {"A paper black mark", BlockEncoding::PaperTypeA, {58}, "2", numbers(0, 2), {{58, 2}, {59, 3}}},
      {"P paper auto", BlockEncoding::PaperTypeP, {58}, "0", numbers(0, 3), {{58, 0}, {59, 0}}},
      {"P paper continuous", BlockEncoding::PaperTypeP, {58}, "2", numbers(0, 3), {{58, 0}, {59, 2}}},
      {"P paper black mark", BlockEncoding::PaperTypeP, {58}, "3", numbers(0, 3), {{58, 2}, {59, 3}}},
      {"gap voltage 1.6 V", BlockEncoding::Voltage, {62}, "1.6", {}, {{62, 0xC2}, {63, 0x07}}},
      {"gap voltage 3.3 V", BlockEncoding::Voltage, {62}, "3.3", {}, {{62, 0x00}, {63, 0x10}}},
      {"pair id", BlockEncoding::PairId, {61}, "1", {"0", "1"}, {{61, 1}}},
  };
  // Paper types write the place and the next byte: for PaperTypeA, 1 gives 0 2, 0 gives 1 1 and 2
  // gives 2 3. Voltage scales 3.3 V to 4096 (0x1000), so 1.6 V is 1986, stored as C2 07.
  for (const WriteCase& c : cases) {
    const ParamBlock before = filler();
    ParamBlock block = before;
    EncodeBlockValue(block, c.encoding, c.place, c.value, c.items);
    // The text case fills its whole 16-byte field: six characters, then ten zero bytes.
    EXPECT_EQ(changed(before, block), c.bytes) << c.what;
    // Only the Number case reads back differently from what was written, because just its low 8
    // bits survive.
    const std::string readBack = c.readBack.empty() ? c.value : c.readBack;
    EXPECT_EQ(DecodeBlockValue(block, c.encoding, c.place, c.items), (BlockValue{readBack})) << c.what;
  }
}

struct ReadCase {
  const char* what;
  BlockEncoding encoding;
  std::vector<std::uint8_t> bytes;  // from byte 60 on
  std::vector<std::string> items;
  BlockValue value;
};

TEST(BlockCodec, BytesOutsideAListSelectItsFirstItem) {
  const std::vector<std::string> speeds = numbers(2, 4);
  const std::vector<std::string> heat = numbers(-15, 15);
  // The second member of BlockValue is set in exactly the cases whose bytes name no item, and each
  // of those reads "0".
  const ReadCase cases[] = {
      {"index beyond the items", BlockEncoding::Index, {16}, numbers(0, 15), {"0", true}},
      {"last index", BlockEncoding::Index, {15}, numbers(0, 15), {"15"}},
      {"any switch byte but 0 is item 1", BlockEncoding::Switch, {0x7F}, {}, {"1"}},
      {"speed byte 3 is item 1", BlockEncoding::Speed, {3}, speeds, {"1"}},
      {"speed byte 1", BlockEncoding::Speed, {1}, speeds, {"0", true}},
      {"speed byte 0", BlockEncoding::Speed, {0}, speeds, {"0", true}},
      {"speed beyond the list", BlockEncoding::Speed, {5}, speeds, {"0", true}},
      {"heat F1 FF is -15", BlockEncoding::Heat, {0xF1, 0xFF}, heat, {"0"}},
      {"heat 0F 00 is 15", BlockEncoding::Heat, {0x0F, 0x00}, heat, {"30"}},
      {"heat with any non-zero sign byte", BlockEncoding::Heat, {0xFF, 0x01}, heat, {"14"}},
      {"heat outside the items", BlockEncoding::Heat, {0x20, 0x00}, heat, {"0", true}},
      {"code page 33 is WPC775", BlockEncoding::CodePage, {33}, codePages(), {"18"}},
      {"code page 0 is Default", BlockEncoding::CodePage, {0}, codePages(), {"0"}},
      {"code page 67 (CP790) is not offered", BlockEncoding::CodePage, {67}, codePages(), {"0", true}},
      {"code page without a name", BlockEncoding::CodePage, {200}, codePages(), {"0", true}},
      {"char set beyond the 16", BlockEncoding::CharSet, {16}, IntlCharsetNames(), {"0", true}},
      {"length drops the remainder", BlockEncoding::Length, {0x0F, 0x00}, {}, {"1"}},
      {"text up to the first byte below 33", BlockEncoding::Text, {'A', 'B', ' ', 'C'}, {}, {"AB"}},
      {"text of a printable byte 127", BlockEncoding::Text, {'A', 0x7F, 0}, {}, {"A\x7F"}},
      {"A paper reads the item byte only", BlockEncoding::PaperTypeA, {2, 3}, numbers(0, 2), {"2"}},
      {"A paper 0 has no item", BlockEncoding::PaperTypeA, {1, 0}, numbers(0, 2), {"0", true}},
      {"P paper beyond the list", BlockEncoding::PaperTypeP, {0, 4}, numbers(0, 3), {"0", true}},
      {"voltage to one decimal", BlockEncoding::Voltage, {0xC2, 0x07}, {}, {"1.6"}},
      {"voltage of a whole number", BlockEncoding::Voltage, {0xD2, 0x09}, {}, {"2"}},
      {"voltage 0", BlockEncoding::Voltage, {0, 0}, {}, {"0"}},
      {"pair id not offered", BlockEncoding::PairId, {5}, {"0", "1"}, {"0", true}},
  };
  // Speed bytes are item numbers, so 3 is item "3" at position 1, and 0, 1 and 5 are not items.
  // Heat with low byte FF and a non-zero high byte reads −1, which is position 14. A length of 15
  // dots reads 1 mm, because 15 / 8 drops its remainder.
  for (const ReadCase& c : cases) {
    ParamBlock block = filler();
    std::copy(c.bytes.begin(), c.bytes.end(), block.begin() + 60);
    // Voltage D2 09 is 2514, about 2.03 V, shown to one decimal as "2".
    EXPECT_EQ(DecodeBlockValue(block, c.encoding, {60, 4}, c.items), c.value) << c.what;
  }
}

TEST(BlockCodec, ATextLongerThanItsFieldStopsAtTheField) {
  ParamBlock block = filler();
  // The four-byte field at offset 20 takes only "1234", so byte 24 must keep its filler.
  EncodeBlockValue(block, BlockEncoding::Text, {20, 4}, "123456", {});
  EXPECT_EQ(block[23], '4');
  EXPECT_EQ(block[24], filler()[24]);
  EXPECT_EQ(DecodeBlockValue(block, BlockEncoding::Text, {20, 4}, {}).value, "1234");
}

}  // namespace
}  // namespace vorn
