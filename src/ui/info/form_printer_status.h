#pragma once

#include <QDialog>
#include <memory>

#include "app/app.h"
#include "protocol/key_channel.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vorn::ui {

// The conditions the printer reports as set, one per line, read when the
// dialog is shown and on each press of its refresh button. Modal, made for
// one showing.
class T_frmPrinterStatus : public QDialog {
  Q_OBJECT

 public:
  explicit T_frmPrinterStatus(App& app, QWidget* parent = nullptr);
  ~T_frmPrinterStatus() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void btnRefreshClick();

  App& app_;
  std::unique_ptr<KeyChannel> channel_;
  bool shown_ = false;
  QLabel* lblPrinterStatus_ = nullptr;
  QPlainTextEdit* RichEdit1_ = nullptr;
  QPushButton* btnRefresh_ = nullptr;
  QPushButton* btnClose_ = nullptr;
};

}  // namespace vorn::ui
