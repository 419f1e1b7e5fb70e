#pragma once

#include <optional>
#include <utility>

#include "core/run_modes.h"
#include "params/para_messages.h"

namespace vorn {

// What a parameter dialog does when the read of its settings fails: close
// itself (through Timer1, since it is still being shown), keep its set button
// disabled, or stay open as it is (the fields keep what they held).
enum class ReadFailureAction { kCloseDialog, kDisableSet, kStayOpen };

// What a parameter dialog does after its set button has written.
enum class AfterSetAction { kCloseDialog, kStayOpen };

// The outcome of a dialog's read or write: whether it succeeded, and the
// message to show afterwards (none when the step reported for itself, as an
// open failure of the key channel does, or when the dialog reports nothing).
struct ParaStepOutcome {
  bool succeeded = true;
  std::optional<ParaMessage> message;
  // A check refused the values before anything was sent: the dialog stays
  // open whatever it does after a write.
  bool refused = false;

  static ParaStepOutcome Done(std::optional<ParaMessage> message = std::nullopt) { return {true, std::move(message)}; }
  static ParaStepOutcome Failed(std::optional<ParaMessage> message = std::nullopt) {
    return {false, std::move(message)};
  }
  static ParaStepOutcome Refused(std::optional<ParaMessage> message = std::nullopt) {
    return {false, std::move(message), true};
  }
};

// What the window does once the read has been reported.
struct AfterRead {
  bool startTimer1 = false;
  bool disableSet = false;

  bool operator==(const AfterRead&) const = default;
};
AfterRead AfterReadOf(const ParaStepOutcome& read, ReadFailureAction onFailure);

// Whether the dialog closes once the write has been reported.
bool ClosesAfterSet(AfterSetAction afterSet);

// Pixels below the last row that belong to the page.
inline constexpr int kPageMarginBelowRows = 25;

// Whether a dialog stacks its rows and sizes itself to them: not in debug
// mode, where it keeps the layout stored in the window.
bool StacksRows(const RunModes& modes);
// The height of a page whose rows end at `bottom`.
inline int PageHeightForRows(int bottom) { return bottom + kPageMarginBelowRows; }

}  // namespace vorn
