/*
 * Owns a panel's rows and computes their layout. ArrangeRows turns the rows into an ordered list
 * of control placements, the bottom y and a log text, and the caller applies the placements to the
 * real controls.
 */
#include "params/prt_para_rows.h"

#include <utility>

namespace vorn {

TObj_Ult_PrtPara& TObj_Ult_PrtParaManage::AddRow(std::unique_ptr<TObj_Ult_PrtPara> row) {
  rows_.push_back(std::move(row));
  return *rows_.back();
}

void TObj_Ult_PrtParaManage::ClearRows() {
  while (!rows_.empty()) rows_.pop_back();
  visibleRowCount_ = 0;
}

RowArrangement TObj_Ult_PrtParaManage::ArrangeRows(int top) {
  RowArrangement arrangement;
  for (const auto& row : rows_) {
    // Every control is hidden first, so a control that also belongs to a visible row is shown by a
    // later placement.
    for (ControlHandle control : row->Controls) arrangement.placements.push_back({control, false, 0});
  }
  int y = top;
  visibleRowCount_ = 0;
  for (const auto& row : rows_) {
    if (!row->RowVisible) continue;
    arrangement.logText.append("\r\n")
        .append(row->RowName)
        .append(",Top:")
        .append(std::to_string(y))
        .append(",TheHeight:")
        .append(std::to_string(row->RowHeight))
        .append(",SpaceOfHeight:")
        .append(std::to_string(kRowSpacing))
        .append(",sum:")
        .append(std::to_string(row->RowHeight + kRowSpacing));
    for (ControlHandle control : row->Controls) arrangement.placements.push_back({control, true, y});
    ++visibleRowCount_;
    // Example: with top 10 and visible rows of heights 20 and 24, the rows start at 10 and 36, and
    // bottom is 66.
    y += row->RowHeight + kRowSpacing;
  }
  arrangement.bottom = y;
  return arrangement;
}

}  // namespace vorn
