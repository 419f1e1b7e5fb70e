#pragma once

#include "lang/common_texts.h"

class QWidget;

namespace vorn::ui {

// Gives a window and its controls the language font: the window itself, then
// every label (sized to its text), button, check and radio box, list view,
// group box, single-line edit, page control, combo box, multi-line edit and
// panel it owns. Other controls are left alone. A face name that is empty or
// a size that is not a number keeps the window's own face or size. Qt chooses
// glyphs by script itself, so the character set needs no setting.
void ApplyLangFont(QWidget& window, const LanguageFont& font);

}  // namespace vorn::ui
