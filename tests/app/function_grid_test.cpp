/*
 * Checks how the shown function buttons are placed two to a row and how tall the grid becomes for
 * a given button height.
 */
#include "app/function_grid.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

TEST(FunctionGrid, ShownButtonsFillTwoColumnsWithoutGaps) {
  const std::vector<std::string_view> shown = {"btnPrintText", "btnPrintConfigInfo", "btnParameterSetting"};
  const std::vector<PlacedButton> placed = ArrangeFunctionButtons(shown, 25);
  ASSERT_EQ(placed.size(), 3u);
  // Buttons fill the left then the right column before the next row; with height 25 the second row
  // starts at 25 + 19 = 44.
  const int expected[][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 44}};
  for (std::size_t i = 0; i < placed.size(); ++i) {
    EXPECT_EQ(placed[i].name, shown[i]);
    EXPECT_EQ(placed[i].cell.column, expected[i][0]) << i;
    EXPECT_EQ(placed[i].cell.row, expected[i][1]) << i;
    EXPECT_EQ(placed[i].cell.top, expected[i][2]) << i;
  }
}

// Height is rows * 25 plus 19 between rows, with rows = ceil(buttons / 2): 3 buttons make 2 rows,
// 50 + 19 = 69; none gives 0.
TEST(FunctionGrid, HeightFollowsTheRowsUsed) {
  EXPECT_EQ(FunctionGridHeight(0, 25), 0);
  EXPECT_EQ(FunctionGridHeight(1, 25), 25);
  EXPECT_EQ(FunctionGridHeight(2, 25), 25);
  EXPECT_EQ(FunctionGridHeight(3, 25), 69);
  EXPECT_EQ(FunctionGridHeight(16, 25), 8 * 25 + 7 * 19);
}

}  // namespace
}  // namespace vorn
