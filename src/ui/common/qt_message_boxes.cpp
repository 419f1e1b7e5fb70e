/*
 * Implements the message box interface with Qt's modal dialogs. Each call builds its dialog on the
 * stack and parents it to the window active at that moment. It gives the dialog the current
 * language font and runs it with exec, which blocks until the operator closes it. The font and the
 * text window's button captions come from lookups that may be unset.
 */
#include "ui/common/qt_message_boxes.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

#include "ui/common/form_msg_box.h"
#include "ui/common/lang_font.h"
#include "ui/common/qt_text.h"

namespace vorn::ui {

namespace {

// Null when no window of the program is active, and the dialog then opens without a parent.
QWidget* activeParent() { return QApplication::activeWindow(); }

}  // namespace

QtMessageBoxes::QtMessageBoxes(TextLookup buttonText, FontLookup languageFont)
    : buttonText_(std::move(buttonText)), languageFont_(std::move(languageFont)) {}

// With no lookup set, a default-constructed LanguageFont is returned and handed to ApplyLangFont.
LanguageFont QtMessageBoxes::languageFont() const { return languageFont_ ? languageFont_() : LanguageFont{}; }

void QtMessageBoxes::showInformation(const std::string& caption, const std::string& text) {
  QMessageBox box(QMessageBox::Information, toQt(caption), toQt(text), QMessageBox::Ok, activeParent());
  ApplyLangFont(box, languageFont());
  box.exec();
}

void QtMessageBoxes::showError(const std::string& caption, const std::string& text) {
  QMessageBox box(QMessageBox::Critical, toQt(caption), toQt(text), QMessageBox::Ok, activeParent());
  ApplyLangFont(box, languageFont());
  box.exec();
}

bool QtMessageBoxes::askOkCancel(const std::string& caption, const std::string& text) {
  QMessageBox box(QMessageBox::Question, toQt(caption), toQt(text), QMessageBox::Ok | QMessageBox::Cancel,
                  activeParent());
  // Cancel is the default button, so Enter alone gives false; the box is also kept above other
  // windows.
  box.setDefaultButton(QMessageBox::Cancel);
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  ApplyLangFont(box, languageFont());
  return box.exec() == QMessageBox::Ok;
}

std::optional<std::string> QtMessageBoxes::askText(const std::string& caption, const std::string& prompt,
                                                   const std::string& value) {
  QInputDialog dialog(activeParent());
  dialog.setWindowTitle(toQt(caption));
  dialog.setLabelText(toQt(prompt));
  dialog.setTextValue(toQt(value));
  ApplyLangFont(dialog, languageFont());
  // Cancel or closing the dialog gives no value, which the caller can tell apart from an accepted
  // empty text.
  if (dialog.exec() != QDialog::Accepted) {
    return std::nullopt;
  }
  return fromQt(dialog.textValue());
}

void QtMessageBoxes::showTextWindow(const std::string& text) {
  TfrmFormMsgBox window(buttonText_, languageFont(), activeParent());
  window.setText(text);
  window.exec();
}

}  // namespace vorn::ui
