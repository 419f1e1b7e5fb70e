#pragma once

#include "params/anti_stick_row.h"

class QComboBox;
class QLineEdit;

namespace vorn::ui {

// The widgets of a dialog's anti-stick row.
struct AntiStickWidgets {
  QComboBox& list;  // cmbReleasePaper
  QLineEdit& tip;   // txtTip_ReleasePaper
  QLineEdit* note;  // the support note (txtSupport_ReleasePaper); null in dialogs without one
};

// Puts the row on its widgets: the options and the selection (without change
// signals, so the dialog's change handling stays out), the list enabled or
// disabled, the tip and the note read-only, the note's text and visibility.
// Run after building the row and again after reading the printer's value.
void ShowAntiStickRow(const AntiStickRow& row, const AntiStickWidgets& widgets);

// The operator's choices in the list go to the row and refresh the tip
// (`cmbReleasePaperChange`). The row must outlive the list.
void ConnectAntiStickList(AntiStickRow& row, const AntiStickWidgets& widgets);

}  // namespace vorn::ui
