/*
 * Exercises the ChoiceList helpers that select, fill and look up entries in list boxes, along with
 * the id-to-text pair lists. Each selection helper uses its own comparison and, in a non-empty box
 * with no match, falls back to the first entry. SelectChoiceByText instead leaves the selection
 * alone and reports failure. Fills replace the items and reset the selection, while a null pair
 * list leaves the box untouched and every lookup reports nothing.
 */
#include "models/choice_list.h"

#include <gtest/gtest.h>

#include "models/choice_pairs.h"
#include "models/code_page_languages.h"

namespace vorn {
namespace {

// Builds a box with the given items and selection; -1 means nothing is selected.
ChoiceList box(std::vector<std::string> items, int selected = -1) { return ChoiceList{std::move(items), selected}; }

struct SelectCase {
  const char* text;
  int byCode;
  int noCase;
  int exact;
};

// One box, every selection helper: the code is compared with the lowered part
// in parentheses (the code itself is not lowered); the other two compare the
// whole text; each falls back to the first entry.
TEST(SelectChoice, EachHelperFindsItsOwnMatchOrTakesTheFirstEntry) {
  // For example, 'bri' matches the lowered code of 'British(BRI)' by code. 'USA' fails by code,
  // since only the code is lowered, and falls back to 0, yet it matches 'USA' at index 2 ignoring
  // case. An empty text matches the empty code of 'Empty()'.
  const SelectCase cases[] = {
      {"usa", 0, 2, 0},
      {"USA", 0, 2, 2},
      {"bri", 1, 0, 0},
      {"8859-1", 3, 0, 0},
      {"gbk", 0, 0, 0},
      {"Latin1(8859-1)", 0, 3, 3},
      {"latin1(8859-1)", 0, 3, 0},
      {"", 4, 0, 0},
      {"x", 0, 0, 0},
      {"Ab)", 0, 5, 5},
      {"ab", 0, 0, 0},
  };
  const std::vector<std::string> items{"USA(USA)", "British(BRI)", "USA", "Latin1(8859-1)", "Empty()", "Ab)"};
  for (const auto& c : cases) {
    // The selection is reset to 1 before each helper, so a fallback to 0 is visible.
    ChoiceList choice = box(items, 1);
    SelectChoiceByCode(choice, c.text);
    EXPECT_EQ(choice.selected, c.byCode) << "by code " << c.text;
    choice.selected = 1;
    SelectChoiceNoCase(choice, c.text);
    EXPECT_EQ(choice.selected, c.noCase) << "no case " << c.text;
    choice.selected = 1;
    SelectChoiceExact(choice, c.text);
    EXPECT_EQ(choice.selected, c.exact) << "exact " << c.text;
  }
}

TEST(SelectChoice, ByCodeInTheTsplListFindsTheIsoPageAndFallsBackForCapitals) {
  ChoiceList choice;
  FillTsplCodePages(choice);
  SelectChoiceByCode(choice, "8859-1");
  EXPECT_EQ(choice.selectedText(), "Latin1(8859-1)");
  // 'USA' falls back to entry 0, the same entry 'usa' finds by its code, so this check alone
  // cannot tell a match from a fallback.
  SelectChoiceByCode(choice, "USA");
  EXPECT_EQ(choice.selected, 0);
  SelectChoiceByCode(choice, "usa");
  EXPECT_EQ(choice.selectedText(), "USA(USA)");
  SelectChoiceByCode(choice, "950");
  EXPECT_EQ(choice.selectedText(), "Traditional Chinese Big5(950)");
}

TEST(SelectChoice, AnEmptyBoxSelectsNothingAndByTextLeavesTheSelectionWhenAbsent) {
  ChoiceList empty;
  SelectChoiceByCode(empty, "usa");
  SelectChoiceNoCase(empty, "a");
  SelectChoiceExact(empty, "a");
  EXPECT_EQ(empty.selected, -1);
  EXPECT_FALSE(SelectChoiceByText(empty, "a"));
  EXPECT_EQ(empty.selectedText(), "");

  // Whole-text matching is case-sensitive and takes the first of duplicate texts: 'off' appears at
  // 1 and 3, and 1 is selected.
  ChoiceList choice = box({"on", "off", "On", "off"}, 2);
  EXPECT_FALSE(SelectChoiceByText(choice, "ON"));
  EXPECT_EQ(choice.selected, 2);
  EXPECT_TRUE(SelectChoiceByText(choice, "off"));
  EXPECT_EQ(choice.selected, 1);
}

TEST(FillNumberChoice, ZeroUpToNWithTheFirstSelected) {
  ChoiceList choice = box({"old"}, 0);
  // FillNumberChoice(n) gives '0' through n and selects the first. A negative n leaves the box
  // empty with nothing selected.
  FillNumberChoice(choice, 3);
  EXPECT_EQ(choice.items, (std::vector<std::string>{"0", "1", "2", "3"}));
  EXPECT_EQ(choice.selected, 0);
  FillNumberChoice(choice, 0);
  EXPECT_EQ(choice.items, std::vector<std::string>{"0"});
  FillNumberChoice(choice, -1);
  EXPECT_TRUE(choice.items.empty());
  EXPECT_EQ(choice.selected, -1);
}

TEST(PairLists, FillAndLookUpInListOrderWithEmptyIdsAndTexts) {
  // The list holds an empty id, an empty text, a repeated text and a repeated id, so first-match
  // order can be checked in both directions.
  const PairList pairs{{"0", "Off"}, {"1", "On"}, {"", "None"}, {"2", ""}, {"3", "On"}, {"1", "Again"}};
  ChoiceList choice = box({"stale"}, 0);
  FillChoiceFromPairs(choice, &pairs);
  EXPECT_EQ(choice.items, (std::vector<std::string>{"Off", "On", "None", "", "On", "Again"}));
  EXPECT_EQ(choice.selected, -1);

  EXPECT_EQ(PairTextById("1", &pairs), std::make_pair(true, std::string("On")));
  EXPECT_EQ(PairTextById("", &pairs), std::make_pair(true, std::string("None")));
  EXPECT_EQ(PairTextById("2", &pairs), std::make_pair(true, std::string("")));
  // Ids compare as strings, so '01' does not find '1'.
  EXPECT_EQ(PairTextById("01", &pairs), std::make_pair(false, std::string()));
  // 'On' belongs to ids 1 and 3, and the first in list order wins. Texts compare case-sensitively,
  // so 'on' finds nothing.
  EXPECT_EQ(PairIdByText("On", &pairs), std::make_pair(true, std::string("1")));
  EXPECT_EQ(PairIdByText("None", &pairs), std::make_pair(true, std::string("")));
  EXPECT_EQ(PairIdByText("on", &pairs), std::make_pair(false, std::string()));
}

TEST(PairLists, AListThatDoesNotExistFillsNothingAndFindsNothing) {
  ChoiceList choice = box({"kept"}, 0);
  FillChoiceFromPairs(choice, nullptr);
  EXPECT_EQ(choice.items, std::vector<std::string>{"kept"});
  EXPECT_EQ(choice.selected, 0);
  EXPECT_EQ(PairTextById("0", nullptr), std::make_pair(false, std::string()));
  EXPECT_EQ(PairIdByText("", nullptr), std::make_pair(false, std::string()));
}

}  // namespace
}  // namespace vorn
