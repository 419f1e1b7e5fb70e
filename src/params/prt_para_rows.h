#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vorn {

// A control of a settings panel as the row layout sees it: an opaque handle the
// window layer gives and takes back (the widget itself). Rows never own it.
using ControlHandle = void*;

// One row of a settings panel: the labels, lists and edits that form it.
class TObj_Ult_PrtPara {
 public:
  TObj_Ult_PrtPara() = default;
  TObj_Ult_PrtPara(std::string rowName, int rowHeight) : RowName(std::move(rowName)), RowHeight(rowHeight) {}

  void AddControl(ControlHandle control) { Controls.push_back(control); }
  // Empties the list; the controls stay alive.
  void ClearControls() { Controls.clear(); }

  std::vector<ControlHandle> Controls;
  // Whether the row takes part in the layout.
  bool RowVisible = true;
  // Name of the row (a language text), used in the layout log line.
  std::string RowName;
  // Height of the row in pixels (the height of its list box or edit).
  int RowHeight = 0;
};

// Where one control goes: shown at `top`, or hidden (top unused).
struct ControlPlacement {
  ControlHandle control;
  bool visible;
  int top;

  bool operator==(const ControlPlacement&) const = default;
};

// The outcome of ArrangeRows. `placements` are meant to be applied in order:
// first every control of every row hidden, then the controls of the visible
// rows shown at their row's top, so a control shared by a hidden and a visible
// row ends up shown.
struct RowArrangement {
  std::vector<ControlPlacement> placements;
  // The y below the last visible row (its spacing included).
  int bottom = 0;
  // The lines for the diagnostic log, each preceded by "\r\n".
  std::string logText;
};

// The ordered stack of rows of one settings panel, owning its rows.
class TObj_Ult_PrtParaManage {
 public:
  // Pixels between two stacked rows.
  static constexpr int kRowSpacing = 6;

  TObj_Ult_PrtParaManage() = default;
  ~TObj_Ult_PrtParaManage() { ClearRows(); }
  TObj_Ult_PrtParaManage(const TObj_Ult_PrtParaManage&) = delete;
  TObj_Ult_PrtParaManage& operator=(const TObj_Ult_PrtParaManage&) = delete;

  // Appends a row and gives it back for filling.
  TObj_Ult_PrtPara& AddRow(std::unique_ptr<TObj_Ult_PrtPara> row);
  // Frees every row, last first.
  void ClearRows();

  // Stacks the visible rows from `top` down, 6 pixels apart; hidden rows take
  // no space. Counts the visible rows in VisibleRowCount().
  RowArrangement ArrangeRows(int top);

  const std::vector<std::unique_ptr<TObj_Ult_PrtPara>>& Rows() const { return rows_; }
  [[nodiscard]] int VisibleRowCount() const { return visibleRowCount_; }

 private:
  std::vector<std::unique_ptr<TObj_Ult_PrtPara>> rows_;
  int visibleRowCount_ = 0;
};

}  // namespace vorn
