#pragma once

#include <QDialog>
#include <memory>

#include "app/app.h"
#include "protocol/key_channel.h"

class QLabel;
class QPushButton;
class QWidget;

namespace vorn::ui {

// The printer's production date (for the models that keep one), the length
// its print head has run and its firmware version, read once while the
// dialog is shown. Modal, made for one showing.
class T_frmPrinterInformation : public QDialog {
  Q_OBJECT

 public:
  explicit T_frmPrinterInformation(App& app, QWidget* parent = nullptr);
  ~T_frmPrinterInformation() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormShow();

  App& app_;
  std::unique_ptr<KeyChannel> channel_;
  // Decided once, when the dialog is made.
  bool showProduceDate_ = false;
  bool shown_ = false;
  QWidget* pnlPrinterInformation_ = nullptr;
  QLabel* lblProduceDate_ = nullptr;
  QLabel* lblProduceDateV_ = nullptr;
  QLabel* lblPrintLength_ = nullptr;
  QLabel* lblPrintLengthV_ = nullptr;
  QLabel* lblFirmwareVer_ = nullptr;
  QLabel* lblFirmwareVerV_ = nullptr;
  QPushButton* btnClose_ = nullptr;
};

}  // namespace vorn::ui
