/*
 * Checks the command-line JSON writer: JsonString's escaping and its handling of invalid UTF-8,
 * the building and one-line writing of JsonValue, and the conversion of answers and bytes. Every
 * JsonString result is also parsed by a strict reader, so each case shows the text is valid JSON
 * as well as equal to the expected bytes. A separate test shows that reader refusing malformed
 * input, which gives those round trips their force.
 */
#include "cli/json_value.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "support/json_reader.h"

namespace vorn::cli {
namespace {

TEST(JsonString, EscapesWhatJsonNeedsAndKeepsEveryOutputValid) {
  struct Case {
    const char* name;
    std::string text;
    std::string json;
    // What a JSON reader gives back.
    std::string readBack;
  };
  // clang-format off
  const Case cases[] = {
      {"plain",              "ready",                      "\"ready\"",                      "ready"},
      {"empty",              "",                           "\"\"",                           ""},
      {"quote",              "say \"OK\"",                 "\"say \\\"OK\\\"\"",             "say \"OK\""},
      {"backslash",          "C:\\files\\",                "\"C:\\\\files\\\\\"",            "C:\\files\\"},
      {"line ends and tab",  "a\r\nb\tc",                  "\"a\\r\\nb\\tc\"",               "a\r\nb\tc"},
      {"backspace, form feed", "\b\f",                     "\"\\b\\f\"",                     "\b\f"},
      {"other controls",     std::string("\x00\x01\x1b\x1f\x7f", 5), "\"\\u0000\\u0001\\u001b\\u001f\\u007f\"",
                                                                                             std::string("\x00\x01\x1b\x1f\x7f", 5)},
      {"slash stays",        "a/b",                        "\"a/b\"",                        "a/b"},
      {"CJK text",           "\xE4\xB8\xAD\xE6\x96\x87 \xE6\xA8\x99\xE7\xB1\xA4", "\"\xE4\xB8\xAD\xE6\x96\x87 \xE6\xA8\x99\xE7\xB1\xA4\"",
                                                                                             "\xE4\xB8\xAD\xE6\x96\x87 \xE6\xA8\x99\xE7\xB1\xA4"},
      {"four-byte sequence", "\xF0\x9F\x96\xA8",           "\"\xF0\x9F\x96\xA8\"",           "\xF0\x9F\x96\xA8"},
      {"GBK bytes",          "\xD6\xD0\xCE\xC4",           "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"",
                                                                                             "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"cut sequence",       "a\xE4\xB8",                  "\"a\xEF\xBF\xBD\xEF\xBF\xBD\"",  "a\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"lone continuation",  "\x80z",                      "\"\xEF\xBF\xBDz\"",              "\xEF\xBF\xBDz"},
      {"overlong slash",     "\xC0\xAF",                   "\"\xEF\xBF\xBD\xEF\xBF\xBD\"",   "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"surrogate",          "\xED\xA0\x80",               "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"",
                                                                                             "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"above U+10FFFF",     "\xF4\x90\x80\x80",           "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"",
                                                                                             "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"bad byte then quote", "\xFF\"",                    "\"\xEF\xBF\xBD\\\"\"",           "\xEF\xBF\xBD\""},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string json = JsonString(c.text);
    EXPECT_EQ(json, c.json);
    const auto read = test::ReadJsonText(json);
    ASSERT_TRUE(read.has_value());
    // readBack differs from text only where bytes were replaced, since the reader returns the
    // replacement sequences.
    EXPECT_EQ(read->text, c.readBack);
  }
}

// The reader the checks above rely on refuses what is not strict JSON.
TEST(JsonString, TheCheckingReaderRefusesWhatIsNotJson) {
  const std::string refused[] = {"",          "\"a",   "\"\x01\"", "\"\xFF\"", "\"\\x\"",   "[1,]",
                                 "{\"a\" 1}", "{1:2}", "tru",      "1 2",      "{\"a\":1}x"};
  for (const std::string& text : refused) EXPECT_FALSE(test::ReadJsonText(text).has_value()) << text;
  EXPECT_TRUE(test::ReadJsonText(" {\"a\":[1,-2.5e3,\"\\u00e9\"]} ").has_value());
}

TEST(JsonValue, WritesNestedValuesOnOneLineInTheOrderSet) {
  JsonValue files = JsonValue::array();
  files.push(JsonValue::object().set("storage", "flash").set("name", "E_a.ttf"));
  files.push(nullptr);
  JsonValue data = JsonValue::object();
  data.set("count", 2).set("files", files).set("ok", true).set("none", JsonValue());
  // Setting a key again replaces its value where the key first stood, so count stays first and
  // reads -3.
  data.set("count", -3);
  // 1e300 * 1e10 overflows to infinity, which JSON cannot hold, so the expected text has null for
  // huge.
  data.set("rate", 2.5).set("huge", 1e300 * 1e10).set("empty", JsonValue::object()).set("list", JsonValue::array());
  EXPECT_EQ(data.text(),
            "{\"count\":-3,\"files\":[{\"storage\":\"flash\",\"name\":\"E_a.ttf\"},null],\"ok\":true,\"none\":null,"
            "\"rate\":2.5,\"huge\":null,\"empty\":{},\"list\":[]}");
  EXPECT_TRUE(test::ReadJsonText(data.text()).has_value());
  EXPECT_EQ(JsonValue(std::numeric_limits<long long>::min()).text(), "-9223372036854775808");
}

TEST(JsonValue, AnswersBecomeNumbersOnlyWhenWhole) {
  struct Case {
    std::string answer;
    std::string json;
  };
  const Case cases[] = {{"4096", "4096"},   {"-12", "-12"},
                        {"", "\"\""},       {"12 KB", "\"12 KB\""},
                        {"1.5", "\"1.5\""}, {"99999999999999999999", "\"99999999999999999999\""}};
  // Only whole decimal answers within long long range become numbers. 1.5, a unit suffix, the
  // empty answer and a 20-digit value above that range stay strings.
  for (const Case& c : cases) EXPECT_EQ(JsonNumberOrText(c.answer).text(), c.json) << c.answer;
  const std::uint8_t bytes[] = {0x1B, 0x1B, 0x08};
  // Each byte becomes two upper-case digits, separated by single blanks, and no bytes give an
  // empty string.
  EXPECT_EQ(JsonHex(bytes), "1B 1B 08");
  EXPECT_EQ(JsonHex({}), "");
}

}  // namespace
}  // namespace vorn::cli
