/*
 * Checks that DecodeIniText works out how an INI file's bytes are stored and returns UTF-8 text
 * with that format. The formats covered are UTF-16 with a mark in either byte order, UTF-8 with or
 * without a mark, and the caller's ANSI code page. EncodeIniText must turn that text and format
 * back into the very same bytes. Further tests show that bytes fitting no format, and text an
 * encoding could not hold or would read back differently, give an empty result instead of a lossy
 * one.
 */
#include "config/ini_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ini_test_bytes.h"

namespace vorn {
namespace {

using test::Bytes;
using test::BytesOf;
using test::Utf16Bytes;

// "[Main]\r\nKey=打印机\r\n" in every way an INI file may store it.
const std::string kText = "[Main]\r\nKey=打印机\r\n";
// The same text as a UTF-16 literal, so Utf16Bytes can build the UTF-16 file bytes without calling
// the conversions under test.
const std::u16string kText16 = u"[Main]\r\nKey=打印机\r\n";

// One stored form of kText: the file bytes, and the encoding DecodeIniText must report for them.
// PrintTo lets gtest name a failing case.
struct FormatCase {
  const char* name;
  Bytes bytes;
  IniEncoding encoding;
  friend void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.name; }
};

class IniTextFormatTest : public testing::TestWithParam<FormatCase> {};

// Encoding with the returned format must rebuild the input exactly, so the format has to carry the
// byte order and whether a mark was present, not just the encoding family.
TEST_P(IniTextFormatTest, DecodesAndStoresBackTheSameBytes) {
  const auto decoded = DecodeIniText(GetParam().bytes, kCodePageGbk);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->text, kText);
  EXPECT_EQ(decoded->format.encoding, GetParam().encoding);
  EXPECT_EQ(EncodeIniText(decoded->text, decoded->format), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, IniTextFormatTest,
    testing::Values(FormatCase{"Utf16LeWithMark", Utf16Bytes(kText16, false, true), IniEncoding::kUtf16Le},
                    FormatCase{"Utf16BeWithMark", Utf16Bytes(kText16, true, true), IniEncoding::kUtf16Be},
                    FormatCase{"Utf8WithMark", BytesOf("\xEF\xBB\xBF" + kText), IniEncoding::kUtf8WithBom},
                    FormatCase{"Utf8", BytesOf(kText), IniEncoding::kUtf8},
                    FormatCase{"Gbk", BytesOf("[Main]\r\nKey=\xB4\xF2\xD3\xA1\xBB\xFA\r\n"), IniEncoding::kAnsi}),
    [](const auto& test) { return std::string(test.param.name); });

// UTF-16 is recognised only by its mark, so both byte orders without one are refused. So are an
// odd byte count after the mark, a UTF-8 mark over non-UTF-8 bytes, bytes that fit neither UTF-8
// nor GBK, and a NUL.
TEST(IniTextTest, UndecodableBytesGiveNothing) {
  Bytes truncated = Utf16Bytes(kText16, false, true);
  truncated.push_back('x');
  Bytes utf8MarkThenGarbage = BytesOf("\xEF\xBB\xBF[Main]\nKey=\xB4\xF2\n");
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"Utf16WithOddByteCount", truncated},
      {"Utf16WithoutMark", Utf16Bytes(kText16, false, false)},
      {"Utf16BeWithoutMark", Utf16Bytes(kText16, true, false)},
      {"Utf8MarkThenNonUtf8", utf8MarkThenGarbage},
      {"NeitherUtf8NorGbk", BytesOf("[Main]\nKey=\xFF\xFF\n")},
      {"BinaryWithNul", {'[', 'M', ']', '\n', 'k', '=', 0x00, 0x01, '\n'}},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(DecodeIniText(c.bytes, kCodePageGbk).has_value()) << c.name;
  }
}

// The same bytes fail under GBK but decode under 1252, and the returned format records 1252 so
// that a later encode writes them back in that code page.
TEST(IniTextTest, AnsiCodePageComesFromTheCaller) {
  const Bytes bytes = BytesOf("[Main]\nKey=\xE9t\xE9\n");  // "été" in Western European, not GBK
  EXPECT_FALSE(DecodeIniText(bytes, kCodePageGbk).has_value());
  const auto decoded = DecodeIniText(bytes, 1252);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->text, "[Main]\nKey=été\n");
  EXPECT_EQ(decoded->format, (IniTextFormat{IniEncoding::kAnsi, 1252}));
}

// Each case would write bytes that do not decode to the same text. These are a character the code
// page lacks, ANSI bytes that detection would take for UTF-8, input that is not UTF-8, and a NUL,
// which the explicit length of 12 keeps inside the string.
TEST(IniTextTest, RefusesTextThatWouldNotReadBack) {
  const IniTextFormat gbk{IniEncoding::kAnsi, kCodePageGbk};
  const struct {
    const char* name;
    std::string text;
    IniTextFormat format;
  } cases[] = {
      {"CharacterMissingFromTheCodePage", "[Main]\nKey=😀\n", gbk},
      // 茅 is C3 A9 in GBK, which is also "é" in UTF-8: the file would read as UTF-8.
      {"AnsiBytesThatFormUtf8", "[Main]\nKey=茅\n", gbk},
      {"NotUtf8", "[Main]\nKey=\xFF\n", IniTextFormat{IniEncoding::kUtf16Le, kCodePageGbk}},
      {"Nul", std::string("[Main]\nKey=\0\n", 12), IniTextFormat{}},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(EncodeIniText(c.text, c.format).has_value()) << c.name;
  }
}

}  // namespace
}  // namespace vorn
