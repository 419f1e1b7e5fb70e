/*
 * Builds a modal dialog that shows the printer's status text in a read-only box, read through one
 * key channel that is made with the dialog and used for every read. The first time the dialog is
 * shown it queues a read on the event loop, and each press of the refresh button reads again. Both
 * buttons are disabled while a read runs. A read that returns nothing leaves the earlier text in
 * place.
 */
#include "ui/info/form_printer_status.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/printer_channel.h"
#include "app/printer_information.h"
#include "ui/common/lang_font.h"
#include "ui/common/qt_text.h"

namespace vorn::ui {

T_frmPrinterStatus::T_frmPrinterStatus(App& app, QWidget* parent)
    : QDialog(parent), app_(app), channel_(MakeKeyChannel(app)) {
  setObjectName("T_frmPrinterStatus");
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  lblPrinterStatus_ = new QLabel(this);
  lblPrinterStatus_->setObjectName("lblPrinterStatus");
  RichEdit1_ = new QPlainTextEdit(this);
  RichEdit1_->setObjectName("RichEdit1");
  RichEdit1_->setReadOnly(true);
  RichEdit1_->setMinimumSize(320, 180);
  btnRefresh_ = new QPushButton(this);
  btnRefresh_->setObjectName("btnRefresh");
  btnClose_ = new QPushButton(this);
  btnClose_->setObjectName("btnClose");
  // Without auto-default, pressing Enter in the dialog presses neither button, so a read or a
  // close never starts from the keyboard by accident.
  for (QPushButton* button : {btnRefresh_, btnClose_}) button->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnRefresh_);
  buttons->addWidget(btnClose_);
  layout->addWidget(lblPrinterStatus_);
  layout->addWidget(RichEdit1_, 1);
  layout->addLayout(buttons);
  connect(btnRefresh_, &QPushButton::clicked, this, &T_frmPrinterStatus::btnRefreshClick);
  connect(btnClose_, &QPushButton::clicked, this, &QDialog::accept);

  const auto lang = [this](const char* key) { return toQt(app_.ReadLangText(key)); };
  setWindowTitle(lang("FormPrinterStatus_Caption"));
  lblPrinterStatus_->setText(lang("FormPrinterStatus_lblPrinterStatus"));
  btnRefresh_->setText(lang("FormPrinterStatus_btnRefresh"));
  btnClose_->setText(toQt(app_.texts.text("_Close")));
  ApplyLangFont(*this, app_.texts.font());
}

T_frmPrinterStatus::~T_frmPrinterStatus() = default;

void T_frmPrinterStatus::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The dialog reads on its first showing only; showing it again after hiding keeps the text it
  // has.
  if (shown_) return;
  shown_ = true;
  // A zero-delay single shot runs the read from the event loop after this show event returns, so
  // the dialog is on screen before the read starts.
  QTimer::singleShot(0, this, &T_frmPrinterStatus::btnRefreshClick);
}

void T_frmPrinterStatus::btnRefreshClick() {
  // Both buttons stay unusable until ReadPrinterStatusText returns, so neither a second refresh
  // nor a close is taken during the read.
  btnRefresh_->setEnabled(false);
  btnClose_->setEnabled(false);
  const std::optional<std::string> text = ReadPrinterStatusText(app_, *channel_);
  btnRefresh_->setEnabled(true);
  btnClose_->setEnabled(true);
  // A read that returns no text leaves the box as it was, so a failed refresh keeps the last
  // status shown.
  if (text) RichEdit1_->setPlainText(toQt(*text));
}

}  // namespace vorn::ui
