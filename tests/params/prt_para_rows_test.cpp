/*
 * Checks how TObj_Ult_PrtParaManage stacks its rows. Each row is added with a height, a visibility
 * flag and some control handles, and ArrangeRows(top) returns the bottom edge, a list of
 * placements to apply in order, and a log text. finalState replays those placements to find where
 * each control ends up. The tests pin that a visible row takes its height plus 6 and a hidden row
 * takes no space, that every control is hidden before any is shown, and that ClearRows lets the
 * manager start again from nothing.
 */
#include "params/prt_para_rows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vorn {
namespace {

// Distinct stand-ins for widgets; the rows only pass the handles on.
int widgets[8];
// Returns the address of widgets[i], so finalState can get the index back by pointer subtraction;
// i must be 0 to 7.
ControlHandle control(int i) { return &widgets[i]; }

struct RowPlan {
  std::string name;
  int height;
  bool visible;
  std::vector<int> controls;
};

// AddRow returns a reference to the row it now holds, and that reference is used to set the row's
// visibility and attach its controls.
void addRows(TObj_Ult_PrtParaManage& manage, const std::vector<RowPlan>& plans) {
  for (const RowPlan& wanted : plans) {
    auto& row = manage.AddRow(std::make_unique<TObj_Ult_PrtPara>(wanted.name, wanted.height));
    row.RowVisible = wanted.visible;
    for (int i : wanted.controls) row.AddControl(control(i));
  }
}

// The final state of each control after applying the placements in order.
struct Shown {
  bool visible = false;
  int top = -1;
};
// Later placements overwrite earlier ones, so a control that is hidden and then shown ends up
// visible. The top is taken only from a visible placement and stays -1 for a control that is never
// shown.
std::vector<Shown> finalState(const RowArrangement& arrangement) {
  std::vector<Shown> state(8);
  for (const ControlPlacement& p : arrangement.placements) {
    auto& s = state[static_cast<std::size_t>(static_cast<int*>(p.control) - widgets)];
    s.visible = p.visible;
    if (p.visible) s.top = p.top;
  }
  return state;
}

TEST(ArrangeRows, StacksVisibleRowsAndHiddenRowsTakeNoSpace) {
  struct Case {
    const char* name;
    std::vector<RowPlan> rows;
    int top;
    int bottom;
    int visibleRows;
    std::vector<int> shownTops;  // per control 0..3, -1 hidden
  };
  // Worked numbers for the first case: from top 10, row A with height 21 takes 27, so B starts at
  // 37; B with 23 takes 29 and C starts at 66; C with 20 takes 26 and the bottom is 92. With every
  // row hidden, or with no rows, the bottom stays at the top that was passed in.
  const Case cases[] = {
      {"all visible",
       {{"A", 21, true, {0, 1}}, {"B", 23, true, {2}}, {"C", 20, true, {3}}},
       10,
       10 + 27 + 29 + 26,
       3,
       {10, 10, 37, 66}},
      {"middle row hidden leaves no gap",
       {{"A", 21, true, {0, 1}}, {"B", 23, false, {2}}, {"C", 20, true, {3}}},
       10,
       10 + 27 + 26,
       2,
       {10, 10, -1, 37}},
      {"first row hidden",
       {{"A", 21, false, {0, 1}}, {"B", 23, true, {2}}, {"C", 20, true, {3}}},
       0,
       29 + 26,
       2,
       {-1, -1, 0, 29}},
      {"every row hidden", {{"A", 21, false, {0}}, {"B", 23, false, {1, 2, 3}}}, 40, 40, 0, {-1, -1, -1, -1}},
      {"no rows", {}, 40, 40, 0, {-1, -1, -1, -1}},
      // A control in a hidden and in a later visible row ends up shown.
      {"shared control", {{"A", 21, false, {0}}, {"B", 23, true, {0, 1}}}, 5, 34, 1, {5, 5, -1, -1}},
  };
  for (const Case& c : cases) {
    TObj_Ult_PrtParaManage manage;
    addRows(manage, c.rows);
    const RowArrangement arrangement = manage.ArrangeRows(c.top);
    EXPECT_EQ(arrangement.bottom, c.bottom) << c.name;
    EXPECT_EQ(manage.VisibleRowCount(), c.visibleRows) << c.name;
    const auto state = finalState(arrangement);
    for (std::size_t i = 0; i < c.shownTops.size(); ++i) {
      EXPECT_EQ(state[i].visible, c.shownTops[i] >= 0) << c.name << " control " << i;
      if (c.shownTops[i] >= 0) {
        EXPECT_EQ(state[i].top, c.shownTops[i]) << c.name << " control " << i;
      }
    }
  }
}

TEST(ArrangeRows, HidesEveryControlBeforeShowingTheVisibleOnes) {
  TObj_Ult_PrtParaManage manage;
  addRows(manage, {{"A", 21, true, {0}}, {"B", 23, false, {1}}});
  const RowArrangement arrangement = manage.ArrangeRows(3);
  // Hide placements come first, one per control in row order with top 0, and this happens for
  // hidden rows too; only after that are the controls of visible rows shown at their tops.
  const std::vector<ControlPlacement> expected{{control(0), false, 0}, {control(1), false, 0}, {control(0), true, 3}};
  EXPECT_EQ(arrangement.placements, expected);
}

TEST(ArrangeRows, LogsOneLinePerVisibleRow) {
  struct Case {
    const char* name;
    std::vector<RowPlan> rows;
    std::string log;
  };
  // Each visible row adds a CRLF, then its name, its top, its height, the spacing 6 and their sum.
  // Speed's top of 35 is the start of 8 plus the 27 that Density takes, and the hidden row adds no
  // line.
  const Case cases[] = {
      {"named rows",
       {{"Density", 21, true, {0}}, {"Hidden", 30, false, {1}}, {"Speed", 23, true, {2}}},
       "\r\nDensity,Top:8,TheHeight:21,SpaceOfHeight:6,sum:27\r\nSpeed,Top:35,TheHeight:23,SpaceOfHeight:6,sum:29"},
      {"empty name", {{"", 0, true, {}}}, "\r\n,Top:8,TheHeight:0,SpaceOfHeight:6,sum:6"},
      {"nothing visible", {{"A", 21, false, {0}}}, ""},
  };
  for (const Case& c : cases) {
    TObj_Ult_PrtParaManage manage;
    addRows(manage, c.rows);
    EXPECT_EQ(manage.ArrangeRows(8).logText, c.log) << c.name;
  }
}

TEST(ArrangeRows, RowsBuiltAgainAfterClearRowsStartAfresh) {
  TObj_Ult_PrtParaManage manage;
  addRows(manage, {{"A", 21, true, {0}}, {"B", 23, true, {1}}});
  manage.ArrangeRows(0);
  manage.ClearRows();
  EXPECT_TRUE(manage.Rows().empty());
  EXPECT_EQ(manage.VisibleRowCount(), 0);
  addRows(manage, {{"C", 20, true, {2}}});
  // C alone from 0 gives a bottom of 26 and exactly two placements, a hide and a show, so nothing
  // of rows A and B is left after ClearRows.
  const RowArrangement arrangement = manage.ArrangeRows(0);
  EXPECT_EQ(arrangement.bottom, 26);
  EXPECT_EQ(arrangement.placements.size(), 2u);
  EXPECT_EQ(manage.VisibleRowCount(), 1);
}

TEST(PrtPara, ClearControlsEmptiesTheRowOnly) {
  // A default row is visible and has height 0; ClearControls empties its controls and nothing
  // else.
  TObj_Ult_PrtPara row;
  EXPECT_TRUE(row.RowVisible);
  EXPECT_EQ(row.RowHeight, 0);
  row.AddControl(control(0));
  row.AddControl(control(1));
  row.ClearControls();
  EXPECT_TRUE(row.Controls.empty());
}

}  // namespace
}  // namespace vorn
