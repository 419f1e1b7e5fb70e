/*
 * Places the functions page's shown buttons two to a row, left then right, and computes the height
 * the grid needs.
 */
#include "app/function_grid.h"

namespace vorn {

namespace {

constexpr int kRowGap = 19;

}  // namespace

ButtonCell SetBtnPosi(int position, int buttonHeight) {
  const int row = position / 2;
  // For example, position 3 with height 30 gives column 1, row 1, top 49.
  return {position % 2, row, row * (buttonHeight + kRowGap)};
}

std::vector<PlacedButton> ArrangeFunctionButtons(const std::vector<std::string_view>& shownButtons, int buttonHeight) {
  std::vector<PlacedButton> placed;
  int position = 0;
  for (const std::string_view name : shownButtons) placed.push_back({name, SetBtnPosi(position++, buttonHeight)});
  return placed;
}

int FunctionGridHeight(int shownCount, int buttonHeight) {
  const int rows = (shownCount + 1) / 2;
  // Five buttons of height 30 need three rows: 90 plus two gaps of 19 makes 128; zero buttons need
  // 0.
  return rows == 0 ? 0 : rows * buttonHeight + (rows - 1) * kRowGap;
}

}  // namespace vorn
