/*
 * Tests KeywordList, which gives one fixed word list per type index, and KeywordChoice, which
 * works in two ways. Given a value read from the printer, it selects that word's position in a
 * ChoiceList and returns empty text. Given an empty value, it returns the word at an index so it
 * can be sent, and leaves the box's selection alone.
 */
#include "models/keyword_choice.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

TEST(KeywordLists, EightListsWithThePrintersOwnWords) {
  // List sizes for types 0 to 7; any type outside that range gives an empty list.
  const std::size_t sizes[kKeywordListCount] = {2, 3, 4, 2, 4, 3, 3, 3};
  for (int type = 0; type < kKeywordListCount; ++type) EXPECT_EQ(KeywordList(type).size(), sizes[type]) << type;
  EXPECT_TRUE(KeywordList(-1).empty());
  EXPECT_TRUE(KeywordList(kKeywordListCount).empty());
}

struct ReadCase {
  const char* value;
  int type;
  int selected;
};

// A value read from the printer selects the box entry at its position in the
// list; the box shows translated texts, so only positions count.
TEST(KeywordChoice, AValueSelectsItsPositionOrTheFirstEntry) {
  // Worked case: "cutter" is at position 3 in type 2, past this three-entry box, so entry 0 is
  // selected; in type 6 it sits at position 2.
  const ReadCase cases[] = {
      {"black mark", 1, 1}, {"continuous", 1, 2}, {"Gap", 1, 0},  {"gap", 1, 0}, {"peel", 2, 2},
      {"cutter", 2, 0},     {"cutter", 6, 2},     {"wep2", 7, 2}, {"on", 9, 0},  {"off", 0, 1},
  };
  for (const auto& c : cases) {
    ChoiceList box{{"first", "second", "third"}, 1};
    EXPECT_EQ(KeywordChoice(box, c.value, 2, c.type), "") << c.value;
    EXPECT_EQ(box.selected, c.selected) << c.value << " in type " << c.type;
  }
  ChoiceList empty;
  KeywordChoice(empty, "off", 0, 0);
  // With no entries, the selection becomes -1.
  EXPECT_EQ(empty.selected, -1);
}

struct SendCase {
  int index;
  int type;
  const char* word;
};

TEST(KeywordChoice, AnEmptyValueGivesTheWordAtTheIndexToSend) {
  // An index past the list (2 in type 0), a negative index or type 8 beyond the lists all give
  // empty text.
  const SendCase cases[] = {
      {0, 0, "on"},          {1, 0, "off"}, {1, 1, "black mark"}, {3, 2, "cutter"}, {1, 4, "calibation"},
      {2, 5, "alternate-2"}, {0, 7, "wpa"}, {2, 0, ""},           {-1, 1, ""},      {0, 8, ""},
  };
  for (const auto& c : cases) {
    ChoiceList box{{"a", "b"}, 1};
    EXPECT_EQ(KeywordChoice(box, "", c.index, c.type), c.word) << c.index << " in type " << c.type;
    EXPECT_EQ(box.selected, 1);
  }
}

}  // namespace
}  // namespace vorn
