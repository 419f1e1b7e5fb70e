/*
 * Tests conversions between UTF-8 text and code-page bytes. TextToCodePage replaces what it cannot
 * encode with question marks, UnencodableCharacters lists what a code page lacks, and
 * CodePageToText decodes strictly, giving nullopt on any invalid input. 65001, 1200 and 1201
 * select UTF-8 and UTF-16 little and big endian, and an unknown number acts as UTF-8. Further
 * tests cover round trips, the UTF-16 helpers, UTF-8 validation and the ANSI code page chosen from
 * an environment variable.
 */
#include "core/code_page.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace vorn {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes BytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

// A code page number none of the conversions know, used to show the UTF-8 fallback.
constexpr int kUnknownCodePage = 99999;

struct EncodeCase {
  const char* name;
  std::string text;
  int codePage;
  Bytes expected;
  friend void PrintTo(const EncodeCase& c, std::ostream* out) { *out << c.name; }
};

class TextToCodePageTest : public testing::TestWithParam<EncodeCase> {};

TEST_P(TextToCodePageTest, GivesTheCodePageBytes) {
  EXPECT_EQ(TextToCodePage(GetParam().text, GetParam().codePage), GetParam().expected);
}

// Encoding is lossy but never fails. A character the page lacks gives one "?", while invalid or
// truncated UTF-8 gives one "?" per byte, so the cut-short sequence gives two. In UTF-16 the "?"
// is a whole unit, 3F 00, and a character past U+FFFF becomes a surrogate pair.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextToCodePageTest,
    testing::Values(EncodeCase{"AsciiInGbk", "Port=9100", 936, BytesOf("Port=9100")},
                    EncodeCase{"ChineseInGbk", "打印机", 936, {0xB4, 0xF2, 0xD3, 0xA1, 0xBB, 0xFA}},
                    EncodeCase{"EmojiInGbkIsOneQuestionMark", "a😀b", 936, BytesOf("a?b")},
                    EncodeCase{"InvalidUtf8ByteIsQuestionMark",
                               "a\xFF"
                               "b",
                               936, BytesOf("a?b")},
                    EncodeCase{"TruncatedSequenceIsOneQuestionMarkPerByte", "打\xE6\x89", 936, {0xB4, 0xF2, '?', '?'}},
                    EncodeCase{"ChineseInUtf8", "打印机", 65001, BytesOf("打印机")},
                    EncodeCase{"InvalidUtf8InUtf8", "\xC0\x80", 65001, BytesOf("??")},
                    EncodeCase{"Utf16LittleEndian", "A打", 1200, {0x41, 0x00, 0x53, 0x62}},
                    EncodeCase{"Utf16BigEndian", "A打", 1201, {0x00, 0x41, 0x62, 0x53}},
                    EncodeCase{"Utf16SurrogatePair", "😀", 1200, {0x3D, 0xD8, 0x00, 0xDE}},
                    EncodeCase{"InvalidUtf8InUtf16", "\xFF", 1200, {'?', 0x00}},
                    EncodeCase{"WesternEuropean", "é", 1252, {0xE9}},
                    EncodeCase{"ChineseInWesternEuropean", "打印", 1252, BytesOf("??")},
                    EncodeCase{"UnknownCodePageKeepsUtf8", "打印机", kUnknownCodePage, BytesOf("打印机")},
                    EncodeCase{"TraditionalChineseInBig5", "設置", 950, {0xB3, 0x5D, 0xB8, 0x6D}},
                    EncodeCase{"KatakanaInShiftJis", "テスト", 932, {0x83, 0x65, 0x83, 0x58, 0x83, 0x67}},
                    EncodeCase{"HangulInEucKr", "한", 949, {0xC7, 0xD1}},
                    EncodeCase{"CyrillicInWesternEuropean", "Я", 1252, BytesOf("?")}, EncodeCase{"Empty", "", 936, {}}),
    [](const auto& test) { return std::string(test.param.name); });

struct MissingCase {
  const char* name;
  std::string text;
  int codePage;
  std::string missing;
  friend void PrintTo(const MissingCase& c, std::ostream* out) { *out << c.name; }
};

class UnencodableCharactersTest : public testing::TestWithParam<MissingCase> {};

// Each missing character is named once, in order of first appearance: "é测Я测" in 1252 gives "测Я".
// An invalid byte is reported as the replacement character, encoded in UTF-8.
TEST_P(UnencodableCharactersTest, NamesEachMissingCharacterOnce) {
  EXPECT_EQ(UnencodableCharacters(GetParam().text, GetParam().codePage), GetParam().missing);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnencodableCharactersTest,
                         testing::Values(MissingCase{"GbkHoldsChinese", "abc测试123", 936, ""},
                                         MissingCase{"GbkLacksEmoji", "a😀b😀", 936, "😀"},
                                         MissingCase{"Latin1LacksChineseAndCyrillic", "é测Я测", 1252, "测Я"},
                                         MissingCase{"ShiftJisLacksHangul", "テ한", 932, "한"},
                                         MissingCase{"Utf8HoldsEverything", "测😀Я", 65001, ""},
                                         MissingCase{"InvalidByteIsReplacementCharacter", "a\xFF", 65001,
                                                     "\xEF\xBF\xBD"},
                                         MissingCase{"UnknownCodePageHoldsEverything", "测", kUnknownCodePage, ""}),
                         [](const auto& test) { return std::string(test.param.name); });

struct DecodeCase {
  const char* name;
  Bytes bytes;
  int codePage;
  std::optional<std::string> expected;
  friend void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.name; }
};

class CodePageToTextTest : public testing::TestWithParam<DecodeCase> {};

// Decoding refuses invalid or truncated GBK, overlong or surrogate UTF-8, an odd UTF-16 byte
// count, and unpaired surrogates at either end. An unknown code page accepts only valid UTF-8.
// Empty input gives an empty string, not nullopt.
TEST_P(CodePageToTextTest, DecodesStrictly) {
  EXPECT_EQ(CodePageToText(GetParam().bytes, GetParam().codePage), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CodePageToTextTest,
    testing::Values(DecodeCase{"Gbk", {0xB4, 0xF2, 0xD3, 0xA1, 0xBB, 0xFA}, 936, "打印机"},
                    DecodeCase{"GbkInvalidByte", {'a', 0xFF}, 936, std::nullopt},
                    DecodeCase{"GbkTruncatedAtEnd", {'a', 0xB4}, 936, std::nullopt},
                    DecodeCase{"Utf8", BytesOf("打印机"), 65001, "打印机"},
                    DecodeCase{"Utf8Overlong", {0xC0, 0x80}, 65001, std::nullopt},
                    DecodeCase{"Utf8Surrogate", {0xED, 0xA0, 0x80}, 65001, std::nullopt},
                    DecodeCase{"Utf16LittleEndian", {0x41, 0x00, 0x53, 0x62}, 1200, "A打"},
                    DecodeCase{"Utf16BigEndian", {0xD8, 0x3D, 0xDE, 0x00}, 1201, "😀"},
                    DecodeCase{"Utf16OddByteCount", {0x41, 0x00, 0x53}, 1200, std::nullopt},
                    DecodeCase{"Utf16UnpairedHighSurrogate", {0x3D, 0xD8, 0x41, 0x00}, 1200, std::nullopt},
                    DecodeCase{"Utf16HighSurrogateAtEnd", {0x3D, 0xD8}, 1200, std::nullopt},
                    DecodeCase{"Utf16LoneLowSurrogate", {0x00, 0xDE}, 1200, std::nullopt},
                    DecodeCase{"WesternEuropean", {0xE9}, 1252, "é"},
                    DecodeCase{"UnknownCodePageReadsUtf8", BytesOf("é"), kUnknownCodePage, "é"},
                    DecodeCase{"UnknownCodePageRejectsNonUtf8", {0xE9}, kUnknownCodePage, std::nullopt},
                    DecodeCase{"Empty", {}, 936, ""}),
    [](const auto& test) { return std::string(test.param.name); });

// Text the code page can hold must survive encoding and decoding unchanged. The one skipped pair
// is accented text in GBK.
TEST(CodePageTest, TextThatFitsTheCodePageComesBackUnchanged) {
  const std::string texts[] = {"", "Port=NET,192.168.1.10:9100", "打印机 ① 设置", "Ünïcödé"};
  const int codePages[] = {936, 65001, 1200, 1201};
  for (const std::string& text : texts) {
    for (const int codePage : codePages) {
      if (codePage == 936 && text == "Ünïcödé") {
        continue;  // not all of it exists in GBK
      }
      EXPECT_EQ(CodePageToText(TextToCodePage(text, codePage), codePage), text) << text << " in " << codePage;
    }
  }
}

// The flagged helpers must match code pages 1201 and 1200 exactly, including the surrogate pair.
TEST(CodePageTest, Utf16HelpersMatchTheUtf16CodePages) {
  const std::string text = "A打😀";
  for (const bool bigEndian : {false, true}) {
    const Bytes bytes = Utf8ToUtf16(text, bigEndian);
    EXPECT_EQ(bytes, TextToCodePage(text, bigEndian ? 1201 : 1200));
    EXPECT_EQ(Utf16ToUtf8(bytes, bigEndian), text);
  }
}

// Only shortest-form sequences up to U+10FFFF that are not surrogates count as valid. A stray
// continuation byte, or a sequence cut short or interrupted, is invalid.
TEST(CodePageTest, RecognisesWellFormedUtf8) {
  const struct {
    std::string text;
    bool valid;
  } cases[] = {
      {"", true},
      {"plain", true},
      {"打印机😀", true},
      {"\xF4\x8F\xBF\xBF", true},   // U+10FFFF, the last code point
      {"\xF4\x90\x80\x80", false},  // past U+10FFFF
      {"\xC0\xAF", false},          // overlong "/"
      {"\xE0\x80\xAF", false},      // overlong "/"
      {"\xED\xBF\xBF", false},      // surrogate
      {"\x80", false},              // continuation without lead
      {"\xE6\x89", false},          // cut short
      {"\xE6\x89"
       "A",
       false},  // interrupted
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsValidUtf8(c.text), c.valid) << testing::PrintToString(c.text);
  }
}

// Sets an environment variable for one test and puts the old state back.
class ScopedEnvironment {
 public:
  // Remembers any old value so the destructor can restore it. A null value unsets the variable for
  // the test.
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) {
      old_ = old;
    }
    if (value == nullptr) {
      unsetenv(name);
    } else {
      setenv(name, value, 1);
    }
  }
  ~ScopedEnvironment() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  // Not copyable, so the saved state is restored exactly once.
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; a string literal does.
  const char* name_;
  std::optional<std::string> old_;
};

// Only a whole positive decimal number is used. Unset, empty, zero, negative, or text with a
// prefix or suffix all fall back to 936.
TEST(CodePageTest, AnsiCodePageIsGbkUnlessAPositiveNumberIsConfigured) {
  const struct {
    const char* configured;
    int expected;
  } cases[] = {
      {nullptr, 936}, {"1252", 1252},  {"932", 932},   {"0", 936},
      {"-1252", 936}, {"cp1252", 936}, {"1252x", 936}, {"", 936},
  };
  for (const auto& c : cases) {
    const ScopedEnvironment environment("VORN_ANSI_CODEPAGE", c.configured);
    EXPECT_EQ(SystemAnsiCodePage(), c.expected) << (c.configured == nullptr ? "(unset)" : c.configured);
  }
}

}  // namespace
}  // namespace vorn
