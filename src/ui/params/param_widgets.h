#pragma once

#include <functional>
#include <string>

#include "params/exit_checks.h"
#include "params/key_filters.h"
#include "params/prt_para_rows.h"

class QDialog;
class QLineEdit;
class QTimer;
class QWidget;

namespace vorn::ui {

// A read-only edit in the button-face colour.
void SetEditReadOnly(QLineEdit& edit);
// A writable edit in the colour of an edit's background.
void SetEditWritable(QLineEdit& edit);

// The handle under which a widget joins a settings row.
inline ControlHandle RowControl(QWidget& widget) { return &widget; }

// Shows, hides and moves the widgets as the arrangement says (each keeps its left).
void ApplyRowArrangement(const RowArrangement& arrangement);

// Stacks the visible rows from `top`, applies the result to the widgets and
// hands the layout lines to `debugLog` (the diagnostic log). Gives the bottom.
[[nodiscard]] int ArrangeRowWidgets(TObj_Ult_PrtParaManage& rows, int top,
                                    const std::function<void(const std::string&)>& debugLog);

// Drops the keys the filter refuses as they are typed into the edit (RFID
// data: small letters arrive as capitals). Keys without text (arrows,
// function keys) pass.
void AttachKeyFilter(QLineEdit& edit, KeyFilter filter);

// Runs the exit check whenever the edit loses focus: the edit's text becomes
// the checked text; a text that is not a whole number is handed to
// `notANumber` (the dialog reports it) and left as it is.
void AttachExitCheck(QLineEdit& edit, FieldLimits limits, std::function<void(const std::string& text)> notANumber);

// `Timer1` of a parameter dialog: a child timer, stopped, 100 ms, that closes
// the dialog on its first tick. A dialog whose read fails while it is being
// shown starts it, because the window cannot close before it is shown.
QTimer& CreateTimer1(QDialog& dialog);

}  // namespace vorn::ui
