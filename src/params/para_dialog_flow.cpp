/*
 * Turns a dialog's read outcome and its configured actions into what the window does next: whether
 * it starts Timer1, disables set, closes after a write, or stacks its rows.
 */
#include "params/para_dialog_flow.h"

namespace vorn {

AfterRead AfterReadOf(const ParaStepOutcome& read, ReadFailureAction onFailure) {
  if (read.succeeded) return {};
  // A failed read with kStayOpen yields both flags false, the same as a successful read.
  return {onFailure == ReadFailureAction::kCloseDialog, onFailure == ReadFailureAction::kDisableSet};
}

bool ClosesAfterSet(AfterSetAction afterSet) { return afterSet == AfterSetAction::kCloseDialog; }

bool StacksRows(const RunModes& modes) { return !modes.DebugMode; }

}  // namespace vorn
