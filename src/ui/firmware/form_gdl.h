#pragma once

#include <QDialog>
#include <memory>

#include "app/app.h"
#include "firmware/firmware_observer.h"
#include "firmware/package_sender.h"
#include "protocol/key_channel.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class QTreeWidget;

namespace vorn::ui {

// The sectioned package download: lists the sections of a firmware package
// and sends it to the printer in its update mode, one step per tick of its
// 10 ms timer (a header and its status, or a chunk of data, or the final
// status). Modal, made for one showing.
class TfrmGDL : public QDialog, private FirmwareObserver {
  Q_OBJECT

 public:
  explicit TfrmGDL(App& app, QWidget* parent = nullptr);
  ~TfrmGDL() override;

  // Takes a chosen package, as `Button2`'s open dialog does, and lists its
  // sections.
  void choosePackage(const QString& path);

  // However the window closes, the timer stops and the port is closed.
  void done(int result) override;

 private:
  void buildControls();
  void setTexts();
  void showIdle();
  void showProgressControls(bool shown);
  void Button2Click();
  void btnDownloadClick();
  void timSendTimer();
  void onProgress(const TransferProgress& progress) override;
  void onFailure(const FirmwareFailure& failure) override;
  void onSuccess(const FirmwareSuccess& success) override;

  App& app_;
  std::unique_ptr<KeyChannel> channel_;
  PackageSender sender_;
  QGroupBox* gpbSelectFile_ = nullptr;
  QLabel* lblSelectFile_ = nullptr;
  QLineEdit* txtFileName_ = nullptr;
  QPushButton* Button2_ = nullptr;
  QTreeWidget* lvDetails_ = nullptr;
  QPushButton* btnDownload_ = nullptr;
  QProgressBar* proDLFont_ = nullptr;
  QLabel* lblProgressInfo_ = nullptr;
  QLabel* lblRate_ = nullptr;
  QPushButton* btnClose_ = nullptr;
  QTimer* timSend_ = nullptr;
};

}  // namespace vorn::ui
