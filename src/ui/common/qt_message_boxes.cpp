#include "ui/common/qt_message_boxes.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

#include "ui/common/form_msg_box.h"
#include "ui/common/qt_text.h"

namespace vorn::ui {

namespace {

QWidget* activeParent() { return QApplication::activeWindow(); }

}  // namespace

QtMessageBoxes::QtMessageBoxes(TextLookup buttonText) : buttonText_(std::move(buttonText)) {}

void QtMessageBoxes::showInformation(const std::string& caption, const std::string& text) {
  QMessageBox box(QMessageBox::Information, toQt(caption), toQt(text), QMessageBox::Ok, activeParent());
  box.exec();
}

void QtMessageBoxes::showError(const std::string& caption, const std::string& text) {
  QMessageBox box(QMessageBox::Critical, toQt(caption), toQt(text), QMessageBox::Ok, activeParent());
  box.exec();
}

bool QtMessageBoxes::askOkCancel(const std::string& caption, const std::string& text) {
  QMessageBox box(QMessageBox::Question, toQt(caption), toQt(text), QMessageBox::Ok | QMessageBox::Cancel,
                  activeParent());
  box.setDefaultButton(QMessageBox::Cancel);
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  return box.exec() == QMessageBox::Ok;
}

std::optional<std::string> QtMessageBoxes::askText(const std::string& caption, const std::string& prompt,
                                                   const std::string& value) {
  bool accepted = false;
  const QString answer =
      QInputDialog::getText(activeParent(), toQt(caption), toQt(prompt), QLineEdit::Normal, toQt(value), &accepted);
  if (!accepted) {
    return std::nullopt;
  }
  return fromQt(answer);
}

void QtMessageBoxes::showTextWindow(const std::string& text) {
  TfrmFormMsgBox window(buttonText_, activeParent());
  window.setText(text);
  window.exec();
}

}  // namespace vorn::ui
