#pragma once

#include "models/choice_list.h"

class QComboBox;

namespace vorn::ui {

// Shows a choice list in a combo box: the box's entries are replaced by the
// list's texts and its current entry becomes the list's selection (none for
// -1). The box sends no change signal while it is filled, so only the user's
// own choices reach the dialog's change handlers.
void ShowChoice(QComboBox& box, const ChoiceList& choice);

// Reads the box back into the list: its texts and its current entry (-1 for none).
void ReadChoice(const QComboBox& box, ChoiceList& choice);

}  // namespace vorn::ui
