/*
 * Builds the message window in code: a read-only text area above a fixed-height panel holding two
 * buttons, which close the dialog through accept and reject. Button sizes are set once from their
 * captions in the language font, and every resize moves the pair back to the panel's centre by
 * hand.
 */
#include "ui/common/form_msg_box.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/common/lang_font.h"
#include "ui/common/qt_text.h"

namespace vorn::ui {

namespace {

constexpr int kPanelHeight = 48;
constexpr int kButtonMinWidth = 75;

}  // namespace

TfrmFormMsgBox::TfrmFormMsgBox(const TextLookup& text, const LanguageFont& font, QWidget* parent) : QDialog(parent) {
  setObjectName("TfrmFormMsgBox");
  // With an empty lookup the caption and both button texts stay blank.
  auto lookup = [&text](const char* key) { return text ? toQt(text(key)) : QString(); };

  mmoInfo_ = new QPlainTextEdit(this);
  mmoInfo_->setObjectName("mmoInfo");
  mmoInfo_->setReadOnly(true);

  pnlB_ = new QWidget(this);
  pnlB_->setObjectName("pnlB");
  pnlB_->setFixedHeight(kPanelHeight);

  btnOk_ = new QPushButton(lookup("_OK"), pnlB_);
  btnOk_->setObjectName("btnOk");
  btnCancel_ = new QPushButton(lookup("_Cancel"), pnlB_);
  btnCancel_->setObjectName("btnCancel");
  // The buttons are sized for their captions in the language font.
  ApplyLangFont(*this, font);
  // Each button is at least 75 pixels wide, wider when its caption's size hint needs more; the
  // panel has no layout of its own, so these sizes and later moves stay as set.
  for (QPushButton* button : {btnOk_, btnCancel_}) {
    button->resize(std::max(button->sizeHint().width(), kButtonMinWidth), button->sizeHint().height());
  }
  connect(btnOk_, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(mmoInfo_);
  layout->addWidget(pnlB_);

  setWindowTitle(lookup("_MSG_Title_Message"));
  resize(480, 320);
}

void TfrmFormMsgBox::setText(const std::string& text) { mmoInfo_->setPlainText(toQt(text)); }

void TfrmFormMsgBox::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  centreButtons();
}

void TfrmFormMsgBox::centreButtons() {
  const int pairWidth = btnOk_->width() + kButtonGap + btnCancel_->width();
  // Example: in a 480-pixel-wide panel with two 75-pixel buttons the pair spans 75 + 64 + 75 =
  // 214, so the left edge is (480 - 214) / 2 = 133.
  const int left = (pnlB_->width() - pairWidth) / 2;
  const int top = (pnlB_->height() - btnOk_->height()) / 2;
  btnOk_->move(left, top);
  btnCancel_->move(left + btnOk_->width() + kButtonGap, top);
}

}  // namespace vorn::ui
