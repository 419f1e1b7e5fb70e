/*
 * Table tests for the text helpers: membership in comma-delimited model lists, case-insensitive
 * counting of substrings, and a strict dotted-quad IPv4 check.
 */
#include "core/text_helpers.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

struct ListCase {
  const char* name;
  const char* list;
  bool inList;
  bool inListTail;
};

// The cases behave as if InList looks for the name with a comma on each side and InListTail for
// the name followed by a comma. So "B" is tail-found in ",AB,C," but not found by InList, and "C"
// at the end of "A,B,C" is found by neither. Matching is case-sensitive ("a" versus ",A,").
TEST(ModelLists, CommaDelimitedSubstringTests) {
  const ListCase cases[] = {
      {"AB", ",A,AB,C,", true, true}, {"A", ",AB,C,", false, false},    {"B", ",AB,C,", false, true},
      {"A", "A,B,C", false, true},    {"B", "A,B,C", true, true},       {"C", "A,B,C", false, false},
      {"a", ",A,", false, false},     {"Fir 2", ",Fir 2,", true, true}, {"", ",,", true, true},
      {"X", "", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(InList(c.name, c.list), c.inList) << c.name << " in " << c.list;
    EXPECT_EQ(InListTail(c.name, c.list), c.inListTail) << c.name << " in " << c.list;
  }
}

struct CountCase {
  const char* part;
  const char* text;
  int count;
};

// Matches do not overlap ("aa" occurs twice in "aaaa", once in "aaa"), and an empty part counts 0
// rather than matching everywhere.
TEST(CountOccurrences, NonOverlappingAndWithoutRegardToCase) {
  const CountCase cases[] = {
      {".", "192.168.0.1", 3}, {"aa", "aaaa", 2},   {"aa", "aaa", 1}, {"ab", "ABxAbxab", 3},
      {"COM", "com3", 1},      {"", "anything", 0}, {"x", "", 0},     {"longer", "long", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CountOccurrences(c.part, c.text), c.count) << c.part << " in " << c.text;
  }
}

struct AddressCase {
  const char* text;
  bool valid;
};

// Exactly four non-empty all-digit parts, each at most 255, with no surrounding spaces.
TEST(IsValidIPv4, ThreeDotsAndADottedAddress) {
  const AddressCase cases[] = {
      {"192.168.0.33", true}, {"127.0.0.1", true},  {"0.0.0.0", true},   {"256.1.1.1", false},
      {"1.2.3", false},       {"1.2.3.4.5", false}, {"1.2.3.a", false},  {"", false},
      {"1..2.3", false},      {" 1.2.3.4", false},  {"1.2.3.4 ", false}, {"abc.def.ghi.jkl", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsValidIPv4(c.text), c.valid) << "'" << c.text << "'";
  }
}

}  // namespace
}  // namespace vorn
