/*
 * Tests the numbered key records. KeySetByte, KeySetWord and KeySetBytes write a header made of
 * the key prefix, verb and CR LF, then the mode, the key low byte first and the length, then the
 * data. The KeyGet readers write a getkey header, sleep 50 ms and turn the reply into a value. All
 * tests run on a ScriptedChannel so the written bytes, opens and sleeps can be compared. The byte
 * readers return the count of bytes received, 0 after a failed open and -1 after a failed write or
 * read.
 */
#include "protocol/key_records.h"

#include <gtest/gtest.h>

#include "channel_fixture.h"

namespace vorn {
namespace {

using test::B;
using test::KeyLine;
using test::ScriptedChannel;

// A record header: prefix, verb, CR LF, then the four bytes of offsets 15 to 18.
Bytes header(std::string_view verb, Bytes fields) {
  // The fields start at offset 15 for both six-letter verbs.
  Bytes record = KeyLine(std::string(verb).append("\r\n"));
  AppendBytes(record, fields);
  return record;
}

TEST(KeyRecordHex, ShowsTheOneByteReadOfKey312) {
  // The last four bytes are mode 01, key 312 (0x138) as 38 01 low byte first, and length 01.
  EXPECT_EQ(KeyRecordHex(1, 312), " 1B 1C 26 20 56 31 20 67 65 74 6B 65 79 0D 0A 01 38 01 01");
}

TEST(KeySetWord, SendsKey202Value300LowByteFirst) {
  ScriptedChannel f;
  ASSERT_TRUE(f.channel.KeyOpen());
  EXPECT_EQ(KeySetWord(f.channel, 1, 202, 300), 0);
  // 202 is 0xCA with length 2, then 300 = 0x012C goes out as 2C 01. The 15 header bytes, 4 field
  // bytes and 2 data bytes make 21.
  Bytes expected = header("setkey", {0x01, 0xCA, 0x00, 0x02});
  AppendBytes(expected, Bytes{0x2C, 0x01});
  EXPECT_EQ(f.script.written(), expected);
  EXPECT_EQ(expected.size(), 21u);
}

TEST(KeySetWord, NegativeValuesInTwosComplement) {
  ScriptedChannel f;
  ASSERT_TRUE(f.channel.KeyOpen());
  EXPECT_EQ(KeySetWord(f.channel, 1, 0x1234, -2), 0);
  const Bytes written = f.script.written();
  // The key 0x1234 goes out as 34 12 and -2 as FE FF.
  EXPECT_EQ(Bytes(written.begin() + 15, written.end()), (Bytes{0x01, 0x34, 0x12, 0x02, 0xFE, 0xFF}));
}

struct TextCase {
  const char* text;
  std::uint8_t length;
  bool lower;
  Bytes data;
};

TEST(KeySetBytes, CutsPadsAndLowerCasesTheText) {
  // The text is converted to code page 936, cut or zero-padded to the length, and lower-cased on
  // request. So 中 takes two of its three bytes and leaves one zero byte of padding.
  const TextCase cases[] = {
      {"ABCDEF", 4, false, {'A', 'B', 'C', 'D'}},     {"AB", 4, false, {'A', 'B', 0x00, 0x00}},
      {"VoRn", 4, true, {'v', 'o', 'r', 'n'}},        {"", 2, false, {0x00, 0x00}},
      {"\xE4\xB8\xAD", 3, false, {0xD6, 0xD0, 0x00}},
  };
  for (const auto& c : cases) {
    ScriptedChannel f;
    ASSERT_TRUE(f.channel.KeyOpen());
    EXPECT_EQ(KeySetBytes(f.channel, 1, 7, c.text, c.length, c.lower), 0) << c.text;
    Bytes expected = header("setkey", {0x01, 0x07, 0x00, c.length});
    AppendBytes(expected, c.data);
    EXPECT_EQ(f.script.written(), expected) << c.text;
  }
}

TEST(KeyRecords, InFactoryModeEveryRecordCarries00ExceptTheReadOfKey206) {
  // The pieces answer the four readers in order. In factory mode with KeyRecordMode 0, each of the
  // six calls before KeyGetByte206 must carry mode 00 at kKeyRecordModeOffset, while KeyGetByte206
  // still sends 01 and key 206 (0xCE).
  ScriptedChannel f({B("x"), Bytes{1}, Bytes{1, 0}, Bytes{1}});
  f.parts.modes.FactoryMode = true;
  f.parts.modes.KeyRecordMode = 0;
  const std::uint8_t mode = f.parts.modes.KeyRecordMode;
  std::uint8_t byte = 0;
  std::int16_t word = 0;
  ASSERT_TRUE(f.channel.KeyOpen());
  EXPECT_EQ(KeySetByte(f.channel, mode, 1, 5), 0);
  EXPECT_EQ(KeySetWord(f.channel, mode, 2, 5), 0);
  EXPECT_EQ(KeySetBytes(f.channel, mode, 3, "A", 1, false), 0);
  EXPECT_EQ(KeyGetText(f.channel, mode, 6, 8), "x");
  EXPECT_EQ(KeyGetByte(f.channel, mode, 4, byte), 1);
  EXPECT_EQ(KeyGetWord(f.channel, mode, 5, word), 2);
  EXPECT_EQ(KeyGetByte206(f.channel, true, byte), 1);
  ASSERT_EQ(f.script.writes.size(), 7u);
  for (std::size_t i = 0; i + 1 < f.script.writes.size(); ++i) {
    EXPECT_EQ(f.script.writes[i][kKeyRecordModeOffset], 0x00) << i;
  }
  EXPECT_EQ(f.script.writes.back(), header("getkey", {0x01, 0xCE, 0x00, 0x01}));
}

struct WordCase {
  const char* name;
  std::deque<Bytes> pieces;
  int count;
  std::int16_t value;
};

TEST(KeyGetWord, BuildsASigned16BitValueFromWhatArrived) {
  // The reply is read low byte first: 2C 01 is 300 and FE FF is -2. A lone FF has high byte 0,
  // extra bytes are ignored, and no reply leaves the caller's 77.
  const WordCase cases[] = {
      {"two bytes", {Bytes{0x2C, 0x01}}, 2, 300},
      {"negative", {Bytes{0xFE, 0xFF}}, 2, -2},
      {"one byte: high byte 0", {Bytes{0xFF}}, 1, 255},
      {"nothing: value unchanged", {}, 0, 77},
      {"too long: the first two bytes", {Bytes{0x01, 0x02, 0x03}}, 2, 0x0201},
  };
  for (const auto& c : cases) {
    ScriptedChannel f(c.pieces);
    std::int16_t value = 77;
    EXPECT_EQ(KeyGetWord(f.channel, 1, 312, value), c.count) << c.name;
    EXPECT_EQ(value, c.value) << c.name;
    // Key 312 is asked with length 2. Each case sleeps 50 ms once and opens once, the reader
    // opening the port itself.
    EXPECT_EQ(f.script.written(), header("getkey", {0x01, 0x38, 0x01, 0x02})) << c.name;
    EXPECT_EQ(f.parts.clock.sleeps(), std::vector<int>{50}) << c.name;
    EXPECT_EQ(f.script.opens, 1) << c.name;
  }
}

TEST(KeyGetByte, FailuresLeaveTheValueAlone) {
  std::uint8_t value = 9;
  ScriptedChannel closed({Bytes{1}});
  closed.script.openResult = kPrtPortNotFound;
  EXPECT_EQ(KeyGetByte(closed.channel, 1, 4, value), 0);
  EXPECT_TRUE(closed.script.writes.empty());
  EXPECT_EQ(closed.parts.errorBoxes(), std::vector<std::string>{"_Err_OpenPort:-2"});

  ScriptedChannel unread({Bytes{1}});
  unread.script.readResult = kPrtTimeout;
  EXPECT_EQ(KeyGetByte(unread.channel, 1, 4, value), -1);
  EXPECT_EQ(unread.parts.selected.LastPortError, kPrtTimeout);

  ScriptedChannel unwritten({Bytes{1}});
  unwritten.script.writeResult = kPrtIoError;
  // With false as the last argument the reader does not open the port. So a failed write means no
  // open and no read, and the value stays 9.
  EXPECT_EQ(KeyGetByteEx(unwritten.channel, 1, 4, value, false), -1);
  EXPECT_EQ(unwritten.script.reads, 0);
  EXPECT_EQ(unwritten.script.opens, 0);
  EXPECT_EQ(value, 9);
}

TEST(KeyGetByte206, NothingArrivedGivesValue0) {
  ScriptedChannel f;
  ASSERT_TRUE(f.channel.KeyOpen());
  std::uint8_t value = 9;
  // Unlike KeyGetWord, which keeps the value when nothing arrives, KeyGetByte206 sets it to 0.
  EXPECT_EQ(KeyGetByte206(f.channel, false, value), 0);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(f.script.opens, 1);
}

TEST(KeyGetText, ReadsTheTextAfter50Ms) {
  const std::pair<std::deque<Bytes>, std::string> cases[] = {
      {{Bytes{'V', 'B', '2', 0x00}}, "VB2"},
      {{Bytes{'A', 0xB0, 0x01}}, "A\xC2\xB0\x01"},
      {{}, ""},
      {{Bytes(200, 'z')}, std::string(128, 'z')},
  };
  for (const auto& [pieces, text] : cases) {
    ScriptedChannel f(pieces);
    ASSERT_TRUE(f.channel.KeyOpen());
    EXPECT_EQ(KeyGetText(f.channel, 1, 30, 16), text);
    EXPECT_EQ(f.script.written(), header("getkey", {0x01, 0x1E, 0x00, 0x10}));
    EXPECT_EQ(f.parts.clock.sleeps(), std::vector<int>{50});
  }
}

TEST(KeyDrain, OpensAndDiscardsAnOldAnswer) {
  ScriptedChannel f({B("stale"), Bytes{7}});
  // KeyDrain opens the port and reads away the stale answer, so the next read gets 7 on the same
  // open port.
  EXPECT_TRUE(KeyDrain(f.channel));
  std::uint8_t value = 0;
  EXPECT_EQ(KeyGetByteEx(f.channel, 1, 4, value, false), 1);
  EXPECT_EQ(value, 7);
  EXPECT_EQ(f.script.opens, 1);
}

TEST(KeyWordFromAnswer, NeedsAtLeastOneByte) {
  EXPECT_EQ(KeyWordFromAnswer(Bytes{}), std::nullopt);
  // 00 80 is 0x8000, which as a signed 16-bit value is -32768.
  EXPECT_EQ(KeyWordFromAnswer(Bytes{0x00, 0x80}), std::int16_t{-32768});
}

}  // namespace
}  // namespace vorn
