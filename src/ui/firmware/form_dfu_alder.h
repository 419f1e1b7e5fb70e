#pragma once

#include <QDialog>
#include <memory>

#include "app/app.h"
#include "firmware/firmware_observer.h"
#include "firmware/ota_updater.h"
#include "protocol/key_channel.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace vorn::ui {

// The packet updater: switches the printer into its update mode and sends a
// firmware image in acknowledged packets, one per tick of its 10 ms timer.
// Modal, made for one showing.
class TfrmDFU_Alder : public QDialog, private FirmwareObserver {
  Q_OBJECT

 public:
  explicit TfrmDFU_Alder(App& app, QWidget* parent = nullptr);
  ~TfrmDFU_Alder() override;

  // Takes a chosen firmware file, as `Button2`'s open dialog does.
  void chooseFile(const QString& path);

  // However the window closes (its close button, its frame, Escape), the
  // timer stops and the port is closed.
  void done(int result) override;

 private:
  void buildControls();
  void setTexts();
  void showIdle();
  void Button2Click();
  void btnDownloadClick();
  void timSendTimer();
  void onProgress(const TransferProgress& progress) override;
  void onFailure(const FirmwareFailure& failure) override;
  void onSuccess(const FirmwareSuccess& success) override;

  App& app_;
  std::unique_ptr<KeyChannel> channel_;
  OtaUpdater updater_;
  QLabel* lblSelectFile_ = nullptr;
  QLineEdit* txtFileName_ = nullptr;
  QPushButton* Button2_ = nullptr;
  QPushButton* btnDownload_ = nullptr;
  QProgressBar* proDLFont_ = nullptr;
  QLabel* lblProgressInfo_ = nullptr;
  QLabel* lblRate_ = nullptr;
  QPushButton* btnClose_ = nullptr;
  QTimer* timSend_ = nullptr;
};

}  // namespace vorn::ui
