#pragma once

#include <memory>
#include <string_view>

#include "app/app.h"

class QDialog;
class QWidget;

namespace vorn::ui {

// The parameter dialog of the class the main window's dispatch chose
// ("T_frmParaSet_Oak"), ready to be shown modally; nothing for a dialog this
// program does not have yet.
std::unique_ptr<QDialog> MakeParameterDialog(std::string_view dialog, App& app, QWidget* parent);

}  // namespace vorn::ui
