/*
 * Checks two of the parameter dialog's flow decisions as plain functions. AfterReadOf turns a
 * read's outcome and the configured failure action into what the dialog does next, and StacksRows
 * decides from the run modes whether rows are stacked.
 */
#include "params/para_dialog_flow.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

TEST(ParaDialogFlow, AFailedReadClosesDisablesOrLeavesTheDialogAsItSays) {
  struct Case {
    ParaStepOutcome read;
    ReadFailureAction onFailure;
    AfterRead after;
  };
  const ParaMessage failure{true, "_Err_ReadData"};
  // Across the cases the first flag is set only for a failed read under kCloseDialog and the
  // second only for a failed read under kDisableSet; a read that succeeded leaves both clear
  // whatever the action.
  const Case cases[] = {
      {ParaStepOutcome::Failed(failure), ReadFailureAction::kCloseDialog, {true, false}},
      {ParaStepOutcome::Failed(), ReadFailureAction::kCloseDialog, {true, false}},
      {ParaStepOutcome::Failed(failure), ReadFailureAction::kDisableSet, {false, true}},
      {ParaStepOutcome::Failed(), ReadFailureAction::kStayOpen, {false, false}},
      {ParaStepOutcome::Done(), ReadFailureAction::kCloseDialog, {false, false}},
      {ParaStepOutcome::Done(), ReadFailureAction::kDisableSet, {false, false}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AfterReadOf(c.read, c.onFailure), c.after)
        << "read " << c.read.succeeded << ", action " << static_cast<int>(c.onFailure);
  }
}

TEST(ParaDialogFlow, RowsAreStackedAndThePageSizedOutsideDebugModeOnly) {
  RunModes modes;
  EXPECT_TRUE(StacksRows(modes));
  EXPECT_EQ(PageHeightForRows(146), 171);
  modes.DebugMode = true;
  EXPECT_FALSE(StacksRows(modes));
}

}  // namespace
}  // namespace vorn
