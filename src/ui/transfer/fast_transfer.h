#pragma once

#include "app/app.h"

class QCheckBox;
class QWidget;

namespace vorn::ui {

// The font dialogs' fast-transfer box: off unless the operator ticked it
// before (kept in the per-user settings), and kept again on every change.
QCheckBox* MakeFastTransferBox(App& app, QWidget* parent);

}  // namespace vorn::ui
