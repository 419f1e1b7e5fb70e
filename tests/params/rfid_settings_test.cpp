/*
 * Pins down the RFID helpers: command strings, model trait lookup, the checks on typed read
 * lengths, hex data and levels, the placeholder filler, the verdicts drawn from raw printer
 * answers, and the numbered log. Answers are built as raw Bytes, so embedded NUL bytes count, and
 * several verdicts turn on them. Each table-driven test streams its input into a failing
 * expectation to name the case.
 */
#include "params/rfid_settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/bytes.h"

namespace vorn {
namespace {

// Copies the characters byte for byte, so a string_view built with an explicit length keeps its
// NULs: "NG\0" with length 3 becomes three bytes.
Bytes Answer(std::string_view text) { return Bytes(text.begin(), text.end()); }

TEST(RfidSettings, TagCommandsCarryTheirFieldsAsWritten) {
  // Fields go out unchanged: the lowercase hex in the write command and the 4 in the verify
  // command appear exactly as passed.
  EXPECT_EQ(RfidReadCommand(12), "r,h,2,1,12");
  EXPECT_EQ(RfidWriteCommand("ABcd01"), "w,h,2,1,ABcd01");
  EXPECT_EQ(RfidWriteVerifyCommand(4, "ABCD0123"), "s,h,2,1,4,ABCD0123");
}

TEST(RfidSettings, ModelListsDecideHowTheUnitIsDriven) {
  // Traits are compared as a whole aggregate; a default-constructed value is what an unlisted name
  // gets.
  EXPECT_EQ(RfidTraitsOf("Rowan-R"), (RfidModelTraits{false, true, true, true, true}));
  EXPECT_EQ(RfidTraitsOf("Rowan"), (RfidModelTraits{true, false, false, false, false}));
  // The lists are compared whole, not by part of a name.
  EXPECT_EQ(RfidTraitsOf("Rowan-"), (RfidModelTraits{}));
}

TEST(RfidSettings, ReadLengthMustBeWholeEvenAndAtMostTwelve) {
  struct Case {
    const char* typed;
    std::optional<int> length;
  };
  // Accepted lengths are even and from 2 to 12. Spaces around the number are trimmed and a leading
  // zero still reads as decimal, so "012" gives 12. An empty or blank entry, a sign or a trailing
  // letter gives nothing.
  const Case cases[] = {
      {"0", std::nullopt},  {"13", std::nullopt}, {"7", std::nullopt},  {"", std::nullopt}, {"  ", std::nullopt},
      {"14", std::nullopt}, {"-2", std::nullopt}, {"2x", std::nullopt}, {"12", 12},         {"2", 2},
      {" 8 ", 8},           {"012", 12}};
  for (const Case& c : cases) EXPECT_EQ(CheckRfidReadLength(c.typed), c.length) << '"' << c.typed << '"';
}

// Tag data goes to the printer as hexadecimal: two digits for each byte.
TEST(RfidSettings, WriteDataMustBeHexadecimalOfEvenLength) {
  // The empty string passes, since zero digits is an even count. An odd count, a letter past F, a
  // space or a dash fails.
  const struct {
    const char* data;
    bool hex;
  } cases[] = {
      {"ABCD0123", true}, {"abcd0123", true}, {"00FF", true}, {"", true},       {"ABCXZ1", false},
      {"ABC", false},     {"A", false},       {"GG", false},  {"AB CD", false}, {"AB-C", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsRfidHexData(c.data), c.hex) << c.data;
}

TEST(RfidSettings, LevelsAreRefusedOutsideTheirLimitsAndSentTrimmed) {
  struct Case {
    const char* typed;
    int high;
    std::optional<std::string> sent;
  };
  // Bounds are inclusive and an accepted value comes back trimmed, as text. A fraction, an empty
  // entry and a number too large for an int, such as 99999999999, are refused rather than wrapped
  // into range.
  const Case cases[] = {{"150", kRfidPowerMax, "150"},
                        {"151", kRfidPowerMax, std::nullopt},
                        {"-1", kRfidPowerMax, std::nullopt},
                        {" 20 ", kRfidPowerMax, "20"},
                        {"0", kRfidPowerMax, "0"},
                        {"", kRfidPowerMax, std::nullopt},
                        {"1.5", kRfidPowerMax, std::nullopt},
                        {"255", kRfidRssiMax, "255"},
                        {"256", kRfidRssiMax, std::nullopt},
                        {"99999999999", kRfidRssiMax, std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(CheckRfidLevel(c.typed, 0, c.high), c.sent) << '"' << c.typed << '"';
}

TEST(RfidSettings, InputLengthIsHalfTheCharactersAndNothingWhenOdd) {
  // 24 hex characters make 12 bytes. 23 cannot be paired and gives nothing, while 0 gives 0.
  EXPECT_EQ(RfidInputBytes(24), std::optional<std::size_t>(12));
  EXPECT_EQ(RfidInputBytes(23), std::nullopt);
  EXPECT_EQ(RfidInputBytes(0), std::optional<std::size_t>(0));
}

TEST(RfidSettings, MessagesFillTheirPlaceholdersInOrder) {
  EXPECT_EQ(FillRfidMessage("from %s to %s", {"0", "150"}), "from 0 to 150");
  EXPECT_EQ(FillRfidMessage("%s~%s", {"0", "255"}), "0~255");
  // A value holding the placeholder itself is not filled again.
  EXPECT_EQ(FillRfidMessage("%s and %s", {"%s", "x"}), "%s and x");
  // Values beyond the placeholders are dropped without error.
  EXPECT_EQ(FillRfidMessage("no placeholder", {"1"}), "no placeholder");
}

TEST(RfidSettings, ReadAnswersAndTheirVerdicts) {
  struct Case {
    const char* what;
    Bytes answer;
    std::optional<std::string> data;
  };
  // Only lowercase "error", or "NG" in either case followed by exactly one NUL, counts as a failed
  // read. Uppercase "ERROR", a bare "NG" and the doubled "NG\0NG\0" are all returned as tag data,
  // NUL bytes included.
  const Case cases[] = {
      {"nothing", {}, std::nullopt},
      {"NG and 00", Answer(std::string_view("NG\0", 3)), std::nullopt},
      {"ng in lower case", Answer(std::string_view("ng\0", 3)), std::nullopt},
      {"error", Answer("error"), std::nullopt},
      {"ERROR is data", Answer("ERROR"), "ERROR"},
      {"NG without 00 is data", Answer("NG"), "NG"},
      {"NG 00 NG 00 is data", Answer(std::string_view("NG\0NG\0", 6)), std::string("NG\0NG\0", 6)},
      {"tag data", Answer("ABCD01234567"), "ABCD01234567"},
  };
  for (const Case& c : cases) EXPECT_EQ(EvaluateRfidRead(c.answer), c.data) << c.what;
}

TEST(RfidSettings, WriteAnswersAndTheirMessages) {
  struct Case {
    const char* what;
    Bytes answer;
    std::string key;
  };
  // Six-byte answers count as ok or NG in either case. Shorter answers count only in the case
  // shown here: lowercase "ok" (also when cut to "ok\0ok") and uppercase "NG", including "NG\0".
  // "OK", "ng", one byte, nothing or six other bytes give kRfidWriteSent.
  const Case cases[] = {
      {"ok 00 ok 00", Answer(std::string_view("ok\0ok\0", 6)), kRfidWriteOk},
      {"OK 00 OK 00", Answer(std::string_view("OK\0OK\0", 6)), kRfidWriteOk},
      {"NG 00 NG 00", Answer(std::string_view("NG\0NG\0", 6)), kRfidWriteFailed},
      {"ng 00 ng 00", Answer(std::string_view("ng\0ng\0", 6)), kRfidWriteFailed},
      {"short ok", Answer("ok"), kRfidWriteOk},
      {"ok 00 ok, cut", Answer(std::string_view("ok\0ok", 5)), kRfidWriteOk},
      {"short NG", Answer("NG"), kRfidWriteFailed},
      {"NG 00", Answer(std::string_view("NG\0", 3)), kRfidWriteFailed},
      {"OK is neither", Answer("OK"), kRfidWriteSent},
      {"ng is neither", Answer("ng"), kRfidWriteSent},
      {"error", Answer("error"), kRfidWriteSent},
      {"one byte", Answer("o"), kRfidWriteSent},
      {"nothing", {}, kRfidWriteSent},
      {"six other bytes", Answer("okokok"), kRfidWriteSent},
  };
  for (const Case& c : cases) EXPECT_EQ(EvaluateRfidWrite(c.answer), c.key) << c.what;
}

TEST(RfidSettings, VerifyAnswersAndTheirMessages) {
  struct Case {
    const char* what;
    Bytes answer;
    std::optional<std::string> dataRead;
    std::string key;
  };
  const std::string written = "ABCD0123";
  // The comparison with the written data ignores letter case and NUL bytes, so "ABCD\0" "0123\0"
  // reads as "ABCD0123" and verifies. An empty answer yields no data and the sent message. Data
  // that differs, even "ERROR", is handed back with the sent message rather than a failure.
  const Case cases[] = {
      {"error", Answer("error"), std::nullopt, kRfidWriteFailed},
      {"NG 00", Answer(std::string_view("NG\0", 3)), std::nullopt, kRfidWriteFailed},
      {"nothing", {}, std::nullopt, kRfidWriteSent},
      {"the data", Answer("ABCD0123"), "ABCD0123", kRfidWriteOk},
      {"the data in lower case", Answer("abcd0123"), "abcd0123", kRfidWriteOk},
      {"the data with 00 bytes",
       Answer(std::string_view("ABCD\0"
                               "0123\0",
                               10)),
       "ABCD0123", kRfidWriteOk},
      {"other data", Answer("ABCD0124"), "ABCD0124", kRfidWriteSent},
      {"ERROR is data", Answer("ERROR"), "ERROR", kRfidWriteSent},
  };
  for (const Case& c : cases) {
    const RfidVerifyVerdict verdict = EvaluateRfidVerify(c.answer, written);
    EXPECT_EQ(verdict.dataRead, c.dataRead) << c.what;
    // key is a C string, so EXPECT_STREQ compares its content, not the pointer.
    EXPECT_STREQ(verdict.key, c.key.c_str()) << c.what;
  }
}

TEST(RfidSettings, LevelAnswerIsOkInAnyCase) {
  // An answer starting with "ok" in either case, with or without a trailing NUL, is success.
  // Anything else, an empty answer included, only reports the level as sent.
  EXPECT_STREQ(EvaluateRfidLevelAnswer(Answer(std::string_view("ok\0", 3))), kRfidWriteOk);
  EXPECT_STREQ(EvaluateRfidLevelAnswer(Answer("OK")), kRfidWriteOk);
  EXPECT_STREQ(EvaluateRfidLevelAnswer(Answer(std::string_view("NG\0", 3))), kRfidSent);
  EXPECT_STREQ(EvaluateRfidLevelAnswer({}), kRfidSent);
}

TEST(RfidSettings, LogNumbersLinesAndEmptiesAfterMoreThanALimit) {
  // Lines are numbered from 1 and padded to three digits, so 1 becomes "001", while 1000 and 1001
  // print in full.
  RfidLog log;
  log.add("A1");
  EXPECT_EQ(log.lines().back(), "001:A1");
  while (log.lines().size() < kRfidLogLimit) log.add("X");
  EXPECT_EQ(log.lines().back(), "1000:X");
  log.add("B2");
  EXPECT_EQ(log.lines().size(), 1001u);
  EXPECT_EQ(log.lines().back(), "1001:B2");
  // This add finds more than kRfidLogLimit lines, so the log is emptied first and C3 is renumbered
  // 001. text() ends the single line with a newline.
  log.add("C3");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.text(), "001:C3\n");
}

}  // namespace
}  // namespace vorn
