#pragma once

#include <QDialog>

#include "app/app.h"
#include "diag/scan_test.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace vorn::ui {

// The scan test: triggers the printer's scanner and prints what it read on a
// small label. Modal, made for one showing; the main window has checked that
// the port opens.
class T_frmScanTest : public QDialog {
  Q_OBJECT

 public:
  T_frmScanTest(App& app, QWidget* parent = nullptr);
  ~T_frmScanTest() override;

  // However the window closes, a running test stops and the port is closed.
  void done(int result) override;

 private:
  void buildControls();
  void setTexts();
  void btnScanTestClick();
  void tmrScanTestTimer();

  App& app_;
  ScanTest test_;
  QGroupBox* gpbParameter_ = nullptr;
  QLabel* lblPrintWidth_ = nullptr;
  QLineEdit* edtPrintWidth_ = nullptr;
  QLabel* lblWidthUnit_ = nullptr;
  QLabel* lblPrintHeight_ = nullptr;
  QLineEdit* edtPrintHeight_ = nullptr;
  QLabel* lblHeightUnit_ = nullptr;
  QPushButton* btnScanTest_ = nullptr;
  QTimer* tmrScanTest_ = nullptr;
};

}  // namespace vorn::ui
