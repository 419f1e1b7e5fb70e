#include "params/list_values.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

TEST(SelectItemOrFirst, ValuesOutsideTheListSelectTheFirstItem) {
  struct Case {
    int index;
    int selected;
  };
  // Density items "1" to "5": a stored byte equal to the number of items is outside.
  for (const Case& c : {Case{0, 0}, Case{4, 4}, Case{5, 0}, Case{255, 0}, Case{-1, 0}}) {
    ChoiceList list{{"1", "2", "3", "4", "5"}, 2};
    SelectItemOrFirst(list, c.index);
    EXPECT_EQ(list.selected, c.selected) << c.index;
  }
  ChoiceList empty{{}, 0};
  SelectItemOrFirst(empty, 0);
  EXPECT_EQ(empty.selected, -1);
}

}  // namespace
}  // namespace vorn
