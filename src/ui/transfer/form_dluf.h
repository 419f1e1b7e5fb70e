#pragma once

#include <QDialog>
#include <memory>

#include "app/app.h"
#include "protocol/key_channel.h"
#include "transfer/timer_sender.h"
#include "transfer/transfer_observer.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace vorn::ui {

// The font-library download: one library file for a chosen character set,
// sent frame by frame on the window's timer. Modal, made for one showing.
class TfrmDLUF : public QDialog, private TransferObserver {
  Q_OBJECT

 public:
  TfrmDLUF(App& app, QWidget* parent = nullptr);
  ~TfrmDLUF() override;

  // Takes a chosen library file, as `Button2`'s open dialog does: a file of
  // more than 3060 KB is refused with "_Err_FileToBig". False when refused.
  bool chooseFile(const QString& path);

 public:
  // However the window closes (its close button, its frame, Escape), the
  // timer stops and the port is closed.
  void done(int result) override;

 private:
  void buildControls();
  void setTexts();
  void Button2Click();
  void btnDownloadClick();
  void btnCloseClick();
  void timSendTimer();
  void showIdle();
  void onProgress(const TransferProgress& progress) override;
  void onFailure(const TransferFailure& failure) override;
  void onSuccess(const TransferSuccess& success) override;

  App& app_;
  std::unique_ptr<KeyChannel> channel_;
  QLabel* lblSelectFile_ = nullptr;
  QLineEdit* txtFileName_ = nullptr;
  QPushButton* Button2_ = nullptr;
  QLabel* lblFontID_ = nullptr;
  QComboBox* cmbFontID_ = nullptr;
  QPushButton* btnDownload_ = nullptr;
  QProgressBar* proDLFont_ = nullptr;
  QLabel* lblProgressInfo_ = nullptr;
  QPushButton* btnClose_ = nullptr;
  QCheckBox* chkFastTransfer_ = nullptr;
  QLabel* lblRate_ = nullptr;
  QTimer* timSend_ = nullptr;
  TimerSender sender_;
};

}  // namespace vorn::ui
