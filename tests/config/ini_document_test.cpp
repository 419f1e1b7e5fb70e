/*
 * Pins down the reading and editing rules of IniDocument. It parses INI text and answers value,
 * keys, hasKey and hasKeyIgnoreCase queries. Its withValue returns new text with one key set, or
 * nothing when the section, key or value could break the file's structure. Table-driven cases show
 * each rule with the smallest text that exhibits it. Edits are checked byte for byte and by
 * reading the result back, so a write and a later read agree.
 */
#include "config/ini_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorn {
namespace {

// One reading rule: the text to parse, the names asked for, and the value expected, where an empty
// expected value also stands for a key not found.
struct ReadCase {
  const char* name;
  std::string text;
  std::string section;
  std::string key;
  std::string expected;
  friend void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }
};

// Besides the rules listed with the cases, text after a section's closing bracket is ignored, and
// a line with an opening bracket but no closing one is neither a section nor a key.
class IniReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(IniReadTest, FollowsTheReadingRules) {
  const IniDocument document(GetParam().text);
  // value() gives an empty string both for a missing key and for an empty value, so these cases
  // can't tell the two apart; hasKey below can.
  EXPECT_EQ(document.value(GetParam().section, GetParam().key), GetParam().expected);
}

// Section and key names match without regard to case and are trimmed of blanks (space, tab,
// vertical tab, form feed, CR) in the file and in the query, but inner blanks count. The value is
// everything after the first equals sign, trimmed, then stripped of one matching pair of single or
// double quotes. Lines before any section, without an equals sign or with an empty key are
// skipped, the first of a repeated key wins, and a repeated section header is ignored with its
// keys.
INSTANTIATE_TEST_SUITE_P(
    Rules, IniReadTest,
    testing::Values(ReadCase{"NamesIgnoreCase", "[Main]\nPortName=COM1\n", "mAIN", "PORTNAME", "COM1"},
                    ReadCase{"FirstEqualsSignSplits", "[Main]\nCmd=SIZE=40 mm\n", "Main", "Cmd", "SIZE=40 mm"},
                    ReadCase{"BlanksAroundNamesAndValue", " [ Main ] \n \t Key \v= \f spaced  value \t\r\n", "Main",
                             "Key", "spaced  value"},
                    ReadCase{"KeyAskedWithBlanks", "[Main]\nKey=v\n", "Main", "Key \t", "v"},
                    ReadCase{"SectionAskedWithBlanks", "[Main]\nKey=v\n", " Main ", "Key", "v"},
                    ReadCase{"BlanksInsideAKeyCount", "[Main]\nKey Name=v\n", "Main", "KeyName", ""},
                    ReadCase{"CrLfLines", "[Main]\r\nA=1\r\nB=2\r\n", "Main", "A", "1"},
                    ReadCase{"LastLineWithoutLineEnd", "[Main]\nKey=last", "Main", "Key", "last"},
                    ReadCase{"DoubleQuotesRemoved", "[Main]\nKey=\" padded \"\n", "Main", "Key", " padded "},
                    ReadCase{"SingleQuotesRemoved", "[Main]\nKey='x'\n", "Main", "Key", "x"},
                    ReadCase{"QuotesRemovedAfterTrimming", "[Main]\nKey=  \"x\"  \n", "Main", "Key", "x"},
                    ReadCase{"OnlyOnePairRemoved", "[Main]\nKey=\"\"x\"\"\n", "Main", "Key", "\"x\""},
                    ReadCase{"MismatchedQuotesKept", "[Main]\nKey=\"x'\n", "Main", "Key", "\"x'"},
                    ReadCase{"LoneQuoteKept", "[Main]\nKey=\"\n", "Main", "Key", "\""},
                    ReadCase{"QuoteOnOneEndKept", "[Main]\nKey=\"x\n", "Main", "Key", "\"x"},
                    ReadCase{"EmptyQuotes", "[Main]\nKey=\"\"\n", "Main", "Key", ""},
                    ReadCase{"EmptyValue", "[Main]\nKey=\n", "Main", "Key", ""},
                    ReadCase{"ChineseText", "[2052]\nFormMain_btnSet=设置\n", "2052", "formmain_btnset", "设置"},
                    ReadCase{"LinesBeforeFirstSectionIgnored", "Key=early\n[Main]\n", "Main", "Key", ""},
                    ReadCase{"LineWithoutEqualsIgnored", "[Main]\nKey\nKey=v\n", "Main", "Key", "v"},
                    ReadCase{"EmptyKeyIgnored", "[Main]\n = v\n", "Main", "", ""},
                    ReadCase{"FirstOfRepeatedKeyWins", "[Main]\nKey=first\nKEY=second\n", "Main", "Key", "first"},
                    ReadCase{"RepeatedSectionKeysNotSeen", "[Main]\nA=1\n[MAIN]\nB=2\n", "Main", "B", ""},
                    ReadCase{"RepeatedSectionDoesNotOverride", "[Main]\nA=1\n[MAIN]\nA=2\n", "Main", "A", "1"},
                    ReadCase{"TextAfterSectionBracketIgnored", "[Main] ; the main section\nKey=v\n", "Main", "Key",
                             "v"},
                    ReadCase{"UnclosedBracketLineIgnored", "[Main]\n[Broken\nKey=v\n", "Main", "Key", "v"},
                    ReadCase{"UnclosedBracketLineHoldsNoKey", "[Main]\n[Broken=v\n", "Main", "[Broken", ""},
                    ReadCase{"KeyOfAnotherSection", "[Main]\nA=1\n[Other]\nB=2\n", "Main", "B", ""},
                    ReadCase{"MissingSection", "[Main]\nA=1\n", "Other", "A", ""},
                    ReadCase{"EmptyText", "", "Main", "A", ""}),
    [](const auto& test) { return std::string(test.param.name); });

// Joins times copies of text, used to reach the value cap in characters; zero or fewer gives an
// empty string.
std::string Repeat(std::string_view text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) {
    result += text;
  }
  return result;
}

// The cap counts UTF-8 characters, not bytes, and never splits one: 2046 letters followed by two
// three-byte characters keep only the first, giving 2047 characters in 2049 bytes. Quotes come off
// before the cut, so a quoted 2047-character value, 2049 characters in the file, survives whole.
TEST(IniReadTest, ValuesAreCutTo2047Characters) {
  const std::string a2046(2046, 'a');
  const struct {
    const char* name;
    std::string value;
    std::string expected;
  } cases[] = {
      {"Exactly2047", Repeat("x", 2047), Repeat("x", 2047)},
      {"Longer", Repeat("x", 3000), Repeat("x", 2047)},
      {"CharactersNotBytes", Repeat("打", 2048), Repeat("打", 2047)},
      {"MultibyteCharacterAtTheBoundary", a2046 + "打印", a2046 + "打"},
      {"FourByteCharacterAtTheBoundary", a2046 + "😀😀", a2046 + "😀"},
      {"CutAfterQuotesAreRemoved", std::string("\"").append(Repeat("x", 2047)).append("\""), Repeat("x", 2047)},
  };
  for (const auto& c : cases) {
    // Each value gets its own one-key document, so the key line is the only long line.
    const IniDocument document("[Main]\nKey=" + c.value + "\n");
    EXPECT_EQ(document.value("Main", "Key"), c.expected) << c.name;
  }
}

// keys() lists each key once, in order of first appearance and with its first spelling, under the
// first section of that name. Comment lines, empty keys, keys before any section and keys under a
// repeated header are left out.
TEST(IniReadTest, KeysAreListedOnceInFileOrder) {
  const IniDocument document(
      "Loose=0\n[Main]\nSpeed=3\n; note\nPort=1\nPORT=2\n=empty\nDensity = 8\n[Other]\nX=1\n[main]\nHidden=1\n");
  EXPECT_EQ(document.keys("MAIN"), (std::vector<std::string>{"Speed", "Port", "Density"}));
  EXPECT_EQ(document.keys("Other"), (std::vector<std::string>{"X"}));
  // An unknown section gives an empty list rather than failing.
  EXPECT_TRUE(document.keys("Missing").empty());
}

// hasKey needs the exact spelling of any one occurrence, repeats included, while hasKeyIgnoreCase
// ignores case. Both match the section ignoring case, and both miss keys under a repeated section
// header.
TEST(IniReadTest, KeyExistsSpelledExactlyOrIgnoringCase) {
  const IniDocument document("[Main]\nPort=1\nPORT=2\nSpeed=3\n[main]\nHidden=1\n");
  const struct {
    const char* section;
    const char* key;
    bool exact;
    bool ignoringCase;
  } cases[] = {
      {"Main", "Port", true, true},
      {"MAIN", "Port", true, true},  // the section still matches without regard to case
      {"Main", "PORT", true, true},  // a repeated key counts with its own spelling
      {"Main", "port", false, true},
      {"Main", "Hidden", false, false},  // under a repeated section header
      {"Other", "Port", false, false},
      {" Main ", "Speed ", true, true},  // names asked for are trimmed as names read are
  };
  for (const auto& c : cases) {
    EXPECT_EQ(document.hasKey(c.section, c.key), c.exact) << c.section << "/" << c.key;
    EXPECT_EQ(document.hasKeyIgnoreCase(c.section, c.key), c.ignoringCase) << c.section << "/" << c.key;
  }
}

// One edit: the starting text, the names and value to set, and the exact text expected back.
struct EditCase {
  const char* name;
  std::string text;
  std::string section;
  std::string key;
  std::string value;
  std::string expected;
  friend void PrintTo(const EditCase& c, std::ostream* out) { *out << c.name; }
};

class IniEditTest : public testing::TestWithParam<EditCase> {};

TEST_P(IniEditTest, ChangesOnlyTheLineItConcerns) {
  const IniDocument document(GetParam().text);
  // withValue leaves the document as it is and returns the edited text as an optional.
  const auto edited = document.withValue(GetParam().section, GetParam().key, GetParam().value);
  ASSERT_TRUE(edited.has_value());
  EXPECT_EQ(*edited, GetParam().expected);
  // Reading the edited text back must give the value as passed. That is why values with blanks at
  // their ends or surrounding quotes are written inside an extra pair of double quotes, which
  // reading then strips.
  EXPECT_EQ(IniDocument(*edited).value(GetParam().section, GetParam().key), GetParam().value);
}

// Edits touch one line. A replaced line is rewritten as the key's existing spelling, an equals
// sign and the value, with no blanks. A new key goes right after the section's last key line, or
// after the header when it has none. The file's own line ending is reused, a final line lacking
// one gets one first, and a missing section is appended at the end. Only the first of repeated
// keys or sections is changed.
INSTANTIATE_TEST_SUITE_P(
    Edits, IniEditTest,
    testing::Values(
        EditCase{"ReplaceKeepsKeySpellingAndOtherLines",
                 "; head\n[Main]\n  Port = old \n# note\nodd line\n[Other]\nPort=o\n", "MAIN", "PORT", "new",
                 "; head\n[Main]\nPort=new\n# note\nodd line\n[Other]\nPort=o\n"},
        EditCase{"ReplaceKeepsCrLf", "[Main]\r\nA=1\r\nB=2\r\n", "Main", "A", "9", "[Main]\r\nA=9\r\nB=2\r\n"},
        EditCase{"ReplaceFirstOfRepeatedKey", "[Main]\nA=1\na=2\n", "Main", "a", "3", "[Main]\nA=3\na=2\n"},
        EditCase{"AppendAfterLastKeyLine", "[Main]\nA=1\n\n; about Other\n[Other]\n", "Main", "B", "2",
                 "[Main]\nA=1\nB=2\n\n; about Other\n[Other]\n"},
        EditCase{"AppendToSectionWithoutKeys", "[Main]\n; none yet\n[Other]\n", "Main", "A", "1",
                 "[Main]\nA=1\n; none yet\n[Other]\n"},
        EditCase{"AppendUsesTheFileLineEnding", "[Main]\r\nA=1\r\n", "Main", "B", "2", "[Main]\r\nA=1\r\nB=2\r\n"},
        EditCase{"AppendAfterLastLineWithoutLineEnd", "[Main]\nA=1", "Main", "B", "2", "[Main]\nA=1\nB=2\n"},
        EditCase{"AppendToFirstOfRepeatedSection", "[Main]\nA=1\n[Main]\nB=2\n", "Main", "B", "3",
                 "[Main]\nA=1\nB=3\n[Main]\nB=2\n"},
        EditCase{"NewSectionAtTheEnd", "[Main]\nA=1\n", "Other", "B", "2", "[Main]\nA=1\n[Other]\nB=2\n"},
        EditCase{"NewSectionAfterLastLineWithoutLineEnd", "[Main]\r\nA=1", "Other", "B", "2",
                 "[Main]\r\nA=1\r\n[Other]\r\nB=2\r\n"},
        EditCase{"NewSectionInEmptyText", "", "Main", "A", "1", "[Main]\nA=1\n"},
        EditCase{"EmptyValue", "[Main]\nA=1\n", "Main", "A", "", "[Main]\nA=\n"},
        EditCase{"ValueWithBlanksAtItsEndsIsQuoted", "[Main]\n", "Main", "A", " padded ", "[Main]\nA=\" padded \"\n"},
        EditCase{"ValueInQuotesIsQuotedAgain", "[Main]\n", "Main", "A", "\"x\"", "[Main]\nA=\"\"x\"\"\n"},
        EditCase{"ValueWithQuoteInsideIsNotQuoted", "[Main]\n", "Main", "A", "say \"hi\"", "[Main]\nA=say \"hi\"\n"},
        EditCase{"ChineseValue", "[2052]\nFormMain_btnSet=设置\n", "2052", "FormMain_btnSet", "打印机",
                 "[2052]\nFormMain_btnSet=打印机\n"}),
    [](const auto& test) { return std::string(test.param.name); });

// Names and values reach the file from outside (operators, printers); one
// that could add a line, a key or a section of its own is refused.
TEST(IniEditTest, RefusesWhatCouldBreakTheFileStructure) {
  const IniDocument document("[Main]\nA=1\n");
  const struct {
    const char* name;
    std::string section;
    std::string key;
    std::string value;
  } cases[] = {
      {"LineFeedInValue", "Main", "A", "x\n[Evil]\nB=1"},
      {"CarriageReturnInValue", "Main", "A", "x\rB=1"},
      {"LineFeedInKey", "Main", "A\nB", "1"},
      {"EqualsInKey", "Main", "A=B", "1"},
      {"KeyStartingWithBracket", "Main", "[Evil]", "1"},
      {"EmptyKey", "Main", "", "1"},
      {"BlanksAroundKey", "Main", " A", "1"},
      {"ClosingBracketInSection", "Main]\nB=1\n[X", "A", "1"},
      {"LineFeedInSection", "Ma\nin", "A", "1"},
      {"BlanksAroundSection", "Main ", "A", "1"},
      {"ValueNotUtf8", "Main", "A", "\xFF"},
  };
  // Every case gets no text at all: a line break anywhere, an equals sign or leading bracket in a
  // key, a closing bracket in a section, an empty key, a value that is not UTF-8, or blanks at
  // either end of a name, which writing does not trim as reading does.
  for (const auto& c : cases) {
    EXPECT_FALSE(document.withValue(c.section, c.key, c.value).has_value()) << c.name;
  }
}

}  // namespace
}  // namespace vorn
