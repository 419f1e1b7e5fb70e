#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <string>

#include "app/app.h"
#include "params/rfid_operations.h"
#include "params/rfid_settings.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace vorn::ui {

// The RFID settings window: reads and writes the tag the printer's RFID unit
// reaches, writes its transmit power and RSSI level, reads them back (and the
// unit's firmware version on the models that report it) and starts its
// calibration. Made for one showing; nothing survives its closing. Every wait
// of an operation runs through the window clock, so the window keeps painting
// while its controls are disabled.
class TfrmRfidSet : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmRfidSet(App& app, QWidget* parent = nullptr);
  ~TfrmRfidSet() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void FormCreate();
  void btnRfidRClick();
  void btnRfidWClick();
  void btnReadParaClick();
  void writeLevel(const RfidLevel& level, QLineEdit& edit, QPushButton& button);
  void btnRfidLearnClick();
  void edtRfidWChange();
  void pnlCDblClick();
  // Runs one tag operation with the wait cursor on its button and the window,
  // both disabled; a click while one runs starts nothing.
  void runTagOperation(QPushButton& button, const std::function<void()>& operation);
  void showMessage(const RfidMessage& message);
  void showBadReadLength();
  void showTagData(const std::string& tag);
  void addLogLine(const std::string& tag);

  App& app_;
  std::unique_ptr<KeyChannel> channel_;
  RfidOperations operations_;
  RfidLog log_;
  bool busy_ = false;

  QWidget* pnlC_ = nullptr;
  QLabel* lblRfidW_ = nullptr;
  QLineEdit* edtRfidW_ = nullptr;
  QLabel* lblRfidIpnutLen_ = nullptr;
  QCheckBox* chkWR_ = nullptr;
  QPushButton* btnRfidW_ = nullptr;
  QLabel* lblRfidRLen_ = nullptr;
  QLineEdit* edtRfidRLen_ = nullptr;
  QPushButton* btnRfidR_ = nullptr;
  QLabel* lblRfidR_ = nullptr;
  QLineEdit* edtRfidR_ = nullptr;
  QLabel* lblTranPower_ = nullptr;
  QLineEdit* edtTranPower_ = nullptr;
  QPushButton* btnWTranPower_ = nullptr;
  QLabel* lblRssiStrength_ = nullptr;
  QLineEdit* edtRssiStrength_ = nullptr;
  QPushButton* btnWRssiStrength_ = nullptr;
  QPushButton* btnReadPara_ = nullptr;
  QLabel* lblRfidVersion_ = nullptr;
  QLineEdit* edtRfidVersion_ = nullptr;
  QPushButton* btnRfidLearn_ = nullptr;
  QPlainTextEdit* mmoInfo_ = nullptr;
  QWidget* pnlBottom_ = nullptr;
  QPushButton* btnClose_ = nullptr;
  QTabWidget* pagecA_2_ = nullptr;
  QLineEdit* txtSupport_RfidVersion_ = nullptr;
};

}  // namespace vorn::ui
