#pragma once

#include <string_view>
#include <vector>

namespace vorn {

// The cell of a shown function button in the two-column grid of the
// functions page.
struct ButtonCell {
  int column = 0;  // 0 left, 1 right
  int row = 0;
  int top = 0;  // pixels from the top of the grid
};

// The cell of the button placed at `position` (counted from 0): even
// positions take the left cell, odd ones the right; rows are one button height
// and 19 pixels apart.
ButtonCell SetBtnPosi(int position, int buttonHeight);

// The shown buttons, in order, with their cells.
struct PlacedButton {
  std::string_view name;
  ButtonCell cell;
};
std::vector<PlacedButton> ArrangeFunctionButtons(const std::vector<std::string_view>& shownButtons, int buttonHeight);

// The height the grid needs for `shownCount` buttons.
[[nodiscard]] int FunctionGridHeight(int shownCount, int buttonHeight);

}  // namespace vorn
