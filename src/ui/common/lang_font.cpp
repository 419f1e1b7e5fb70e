/*
 * Applies a language font to a window, then walks every widget below it. Labels get the font and
 * are resized to their text; a fixed set of other control kinds gets the same font; the rest keep
 * theirs. The window's current font is the starting point, so only the face and size the language
 * font supplies change.
 */
#include "ui/common/lang_font.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QWidget>

#include "ui/common/qt_text.h"

namespace vorn::ui {

namespace {

// QFrame matches every widget derived from it, so this passes more kinds than the listed ones.
// Labels are also frames, but ApplyLangFont handles them before this is asked.
bool TakesTheFont(QWidget* control) {
  return qobject_cast<QAbstractButton*>(control) || qobject_cast<QAbstractItemView*>(control) ||
         qobject_cast<QGroupBox*>(control) || qobject_cast<QLineEdit*>(control) || qobject_cast<QTabWidget*>(control) ||
         qobject_cast<QComboBox*>(control) || qobject_cast<QTextEdit*>(control) || qobject_cast<QFrame*>(control);
}

}  // namespace

void ApplyLangFont(QWidget& window, const LanguageFont& font) {
  QFont languageFont = window.font();
  if (!font.name.empty()) languageFont.setFamily(toQt(font.name));
  // A size of zero or below is treated like no size and keeps the window's own.
  if (font.pointSize && *font.pointSize > 0) languageFont.setPointSize(*font.pointSize);
  window.setFont(languageFont);
  for (QWidget* control : window.findChildren<QWidget*>()) {
    if (auto* label = qobject_cast<QLabel*>(control)) {
      label->setFont(languageFont);
      // adjustSize runs after the font change, so the label's size follows the new face rather
      // than the old one.
      label->adjustSize();
    } else if (TakesTheFont(control)) {
      control->setFont(languageFont);
    }
  }
}

}  // namespace vorn::ui
