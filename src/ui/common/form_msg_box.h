#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "lang/common_texts.h"

class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace vorn::ui {

// The message window: a read-only text area over a bottom panel with two
// buttons that only close the window; the buttons stay centred as a pair. It
// shows its text in the language font.
class TfrmFormMsgBox : public QDialog {
  Q_OBJECT

 public:
  using TextLookup = std::function<std::string(const char* key)>;

  // Gap between the two buttons, in pixels.
  static constexpr int kButtonGap = 64;

  // `text` gives the common texts of the caption and the two buttons; it may be empty.
  TfrmFormMsgBox(const TextLookup& text, const LanguageFont& font, QWidget* parent = nullptr);

  void setText(const std::string& text);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void centreButtons();

  QPlainTextEdit* mmoInfo_;
  QWidget* pnlB_;
  QPushButton* btnOk_;
  QPushButton* btnCancel_;
};

}  // namespace vorn::ui
