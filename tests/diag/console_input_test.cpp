/*
 * Tests the text helpers behind the console's input fields. They parse a hexadecimal page into
 * bytes, switch a page between text and hexadecimal through the ANSI code page, turn a loaded file
 * into a page, keep the interval and read-length fields within limits, and filter keys. Each test
 * is table-driven and names the failing input in its message. Together they fix a round trip: text
 * switched to hexadecimal and back is unchanged, and sending that hexadecimal gives the text's own
 * bytes.
 */
#include "diag/console_input.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vorn {
namespace {

TEST(CreateSendByteArray, ReadsItemsOfAnyLengthAsTheirLowByte) {
  struct Case {
    const char* page;
    Bytes bytes;
  };
  // Spaces, commas and CRLF separate items, and an item of any length keeps only its last two
  // digits: "11B" gives 1B and "1234567890ABCDEF12" gives 12. Empty or blank pages give no bytes
  // and no error.
  const Case cases[] = {
      {"0x1B,0x40", {0x1B, 0x40}},
      {"1B  40", {0x1B, 0x40}},
      {"1b 1B 0x1b", {0x1B, 0x1B, 0x1B}},
      {"11B", {0x1B}},
      {"1234567890ABCDEF12", {0x12}},
      {"0", {0x00}},
      {"1B\r\n40\r\n", {0x1B, 0x40}},
      {"  ,1B,,40, ", {0x1B, 0x40}},
      {"0x0x41", {0x41}},
      {"", {}},
      {"   \r\n", {}},
  };
  for (const Case& c : cases) {
    const HexPage page = CreateSendByteArray(c.page);
    EXPECT_EQ(page.bytes, c.bytes) << c.page;
    // No case here, however odd, may set an error.
    EXPECT_FALSE(page.error) << c.page;
  }
}

// A bad item names its position and text, and the page then sends nothing:
// no bytes of the items before it, and no zero bytes for the rest.
TEST(CreateSendByteArray, ABadItemIsNamedAndNothingIsSent) {
  struct Case {
    const char* page;
    HexItemError error;
    const char* detail;
  };
  // A tab or a bare LF does not separate items, so "1B 40\n0D" fails at item 1 with the text
  // "40\n0D". An uppercase 0X prefix and a sign are refused. Positions count items from 0, and the
  // detail text is position, a bar, then the item.
  const Case cases[] = {
      {"1G", {0, "1G"}, "0|1G"},
      {"1B 40 zz 0D", {2, "zz"}, "2|zz"},
      {"0X1B", {0, "0X1B"}, "0|0X1B"},
      {"1B\t40", {0, "1B\t40"}, "0|1B\t40"},
      {"1B 40\n0D", {1, "40\n0D"}, "1|40\n0D"},
      {"-1", {0, "-1"}, "0|-1"},
  };
  for (const Case& c : cases) {
    const HexPage page = CreateSendByteArray(c.page);
    ASSERT_TRUE(page.error) << c.page;
    EXPECT_EQ(*page.error, c.error) << c.page;
    EXPECT_EQ(CommandErrorDetail(*page.error), c.detail) << c.page;
    // Even when the bad item comes third, the bytes parsed before it are dropped.
    EXPECT_TRUE(page.bytes.empty()) << c.page;
  }
}

TEST(EntryModeSwitch, TextBecomesItsAnsiBytesInHexadecimal) {
  // Each byte becomes two uppercase digits followed by a space, including after the last byte.
  EXPECT_EQ(TextPageToHex("AB"), "41 42 ");
  EXPECT_EQ(TextPageToHex("A\r\nB"), "41 0D 0A 42 ");
  // Code page 936: one double-byte character.
  EXPECT_EQ(TextPageToHex("中"), "D6 D0 ");
}

TEST(EntryModeSwitch, HexadecimalBecomesTextOrStaysOnAnyFailure) {
  struct Case {
    const char* page;
    std::optional<std::string> text;
  };
  // "041" is read as 0x41. A value over FF, a zero byte, a 0x prefix, a non-hex item or an
  // incomplete double-byte character each gives nullopt, and the page keeps its hexadecimal form.
  const Case cases[] = {
      {"41 42 ", "AB"},
      {"41  42", "AB"},
      {"7E 41", "~A"},
      {"D6 D0 41", "中A"},
      {"41 0D 0A 42", "A\r\nB"},
      {"041", "A"},
      {"D6", std::nullopt},     // a double-byte character without its second
                                // byte
      {"41 4G", std::nullopt},  // no number
      {"141", std::nullopt},    // no byte
      {"41 00", std::nullopt},  // a page cannot hold a zero byte
      {"0x41", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HexPageToText(c.page), c.text) << c.page;
  }
}

TEST(EntryModeSwitch, TextSentIsTheTextSwitchedBack) {
  // The page mixes ASCII, CRLF and code page 936 characters, so both the single-byte and
  // double-byte paths are covered.
  const std::string page = "SIZE 40 mm,30 mm\r\n中文\r\n";
  EXPECT_EQ(HexPageToText(TextPageToHex(page)), page);
  // Sending the switched page gives exactly the bytes TextPageBytes makes from the text.
  EXPECT_EQ(CreateSendByteArray(TextPageToHex(page)).bytes, TextPageBytes(page));
}

TEST(CommandFile, BinaryInHexadecimalModeTextInTextMode) {
  const Bytes binary = {0x1B, 0x40, 0x00, 0xFF, 0x0A};
  // In hexadecimal mode every byte is kept, zero and FF included, in the same "XX " form
  // TextPageToHex uses.
  EXPECT_EQ(FileToPage(binary, true), "1B 40 00 FF 0A ");
  EXPECT_EQ(FileToPage(TextBytes("PRINT 1\r\n"), false), "PRINT 1\r\n");
  EXPECT_EQ(FileToPage(Bytes{0xD6, 0xD0}, false), "中");
  // A lone 0x81 does not decode as text, so text mode gives nullopt.
  EXPECT_EQ(FileToPage(Bytes{0x81}, false), std::nullopt);
}

TEST(NumberFields, OnLeavingAreKeptWithinTheirLimits) {
  struct Case {
    const char* typed;
    const char* interval;
    const char* readLength;
  };
  // The interval raises empty or below-100 input to "100" and keeps larger input. The read length
  // turns empty or 0 into "1", caps at "256" and otherwise keeps the typed text, leading zeros
  // included ("007").
  const Case cases[] = {
      {"", "100", "1"},      {"0", "100", "1"},     {"99", "100", "99"},         {"100", "100", "100"},
      {"256", "256", "256"}, {"300", "300", "256"}, {"999999", "999999", "256"}, {"007", "100", "007"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IntervalOnExit(c.typed), c.interval) << c.typed;
    EXPECT_EQ(ReadLengthOnExit(c.typed), c.readLength) << c.typed;
  }
  // The Value functions apply the same limits as numbers: "300" gives 256, "" gives 1 and "50"
  // gives 100.
  EXPECT_EQ(ReadLengthValue("300"), 256u);
  EXPECT_EQ(ReadLengthValue(""), 1u);
  EXPECT_EQ(IntervalValue("50"), 100);
  EXPECT_EQ(IntervalValue("1000"), 1000);
}

TEST(ConsoleKeyFilters, NumberFieldsAndHexadecimalPagesDropOtherKeys) {
  struct Case {
    char32_t key;
    bool number;
    bool hex;
  };
  // Number fields take digits and the three editing keys. Hexadecimal pages also take hex letters
  // in either case and space, but not the comma or x that CreateSendByteArray itself accepts.
  const Case cases[] = {
      {U'0', true, true},          {U'9', true, true},      {U'A', false, true},      {U'f', false, true},
      {U'g', false, false},        {U'x', false, false},    {U' ', false, true},      {U',', false, false},
      {kKeyBackspace, true, true}, {kKeyEnter, true, true}, {kKeyDelete, true, true}, {U'中', false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NumberFieldTakes(c.key), c.number) << static_cast<unsigned>(c.key);
    EXPECT_EQ(HexPageTakes(c.key), c.hex) << static_cast<unsigned>(c.key);
  }
}

}  // namespace
}  // namespace vorn
