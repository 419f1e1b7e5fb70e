#pragma once

#include <QDialog>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/file_store.h"
#include "protocol/key_channel.h"
#include "transfer/transfer_observer.h"
#include "transfer/worker_sender.h"
#include "ui/transfer/posted_observer.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace vorn::ui {

class LabelPreview;

class ImagePreview;

// The file manager: downloads images, templates and auto templates into the
// printer's storage, lists what is stored, prints and deletes it, shows the
// capacity and switches the automatic label mode. `TfrmDLFile` for most
// models; the models listed under "DLFile_Oak" get `TfrmDLFile_Oak` (object
// name), which keeps to images and prints them at a position of their own.
// Modal, made for one showing.
class TfrmDLFile : public QDialog, private TransferObserver {
  Q_OBJECT

 public:
  TfrmDLFile(App& app, QWidget* parent = nullptr, FileManagerVariant variant = FileManagerVariant::kPlain);
  ~TfrmDLFile() override;

  // Takes a chosen file as the download's file, as `Button7`'s open dialog
  // does after the name check; false (the message shown) when the name is
  // refused.
  bool chooseFile(const QString& path);

  // However the window closes, a running transfer is cancelled and the ports
  // are closed.
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void buildControls();
  QWidget* buildFilesPanel();
  QGroupBox* buildDownloadGroup();
  void setTexts();
  void FormShow();
  bool GetSpace();
  void showCapacity(const std::optional<StorageCapacity>& capacity);
  void fillList(QTreeWidget& list, const std::vector<StoredFile>& files);
  StoredFile fileOf(const QTreeWidgetItem& row) const;
  std::vector<StoredFile> filesOf(const QTreeWidget& list) const;
  std::optional<StoredFile> selectedFile(const QTreeWidget& list) const;
  StoredFileKind fileKind() const;
  void updatePreview();
  void showProgressControls(bool shown);
  void showTransferring(bool transferring);
  void restoreDownloadButton();
  void onProgress(const TransferProgress& progress) override;
  void onFailure(const TransferFailure& failure) override;
  void onSuccess(const TransferSuccess& success) override;

  void Button7Click();
  void cmbFileTypeChange();
  void cmbPPLChange();
  void ComboBox1Change();
  void btnDLFileClick();
  void cancelDownload();
  void startTransfer(FileDownloadStart start);
  void DoActive_Bitmap(QPushButton* sender);
  void DoActive_Label(QPushButton* sender);
  void DoActive_AutoTmp(QPushButton* sender);

  App& app_;
  FileManagerVariant variant_;
  std::unique_ptr<KeyChannel> channel_;
  FileStore store_;
  bool shown_ = false;

  QWidget* pnlFiles_ = nullptr;
  QLabel* lblImage_File_ = nullptr;
  QPushButton* btnGetAllImage_ = nullptr;
  QPushButton* btnPrintImage_ = nullptr;
  QPushButton* btnDelCurImage_ = nullptr;
  QPushButton* btnDelAllImage_ = nullptr;
  QTreeWidget* lvFonts_ = nullptr;
  QLabel* lblPrintImagePosition_ = nullptr;
  QLineEdit* edtPrintImagePosition_ = nullptr;
  QLabel* lblTemplate_File_ = nullptr;
  QPushButton* btnGetAllTmp_ = nullptr;
  QPushButton* btnPrintTmp_ = nullptr;
  QPushButton* btnDelCurTmp_ = nullptr;
  QPushButton* btnDelAllTmp_ = nullptr;
  QTreeWidget* ListView1_ = nullptr;
  QLabel* lblAutoTmp_File_ = nullptr;
  QPushButton* btnGetAutoTmp_ = nullptr;
  QPushButton* btnPrintAutoTmp_ = nullptr;
  QPushButton* btnDeleteAutoTmp_ = nullptr;
  QPushButton* btnSwitchAutoform_ = nullptr;
  QListWidget* lsbAutoTmp_ = nullptr;

  QGroupBox* gpbDLFiles_ = nullptr;
  QLabel* lblFT_File_ = nullptr;
  QComboBox* cmbFileType_ = nullptr;
  QLabel* lblImageTimes_ = nullptr;
  QComboBox* cmbImageTimes_ = nullptr;
  QLabel* lblPPL_File_ = nullptr;
  QComboBox* cmbPPL_ = nullptr;
  QLabel* lblFN_File_ = nullptr;
  QLineEdit* txtFilePath_ = nullptr;
  QPushButton* Button7_ = nullptr;
  QLabel* Label3_ = nullptr;
  QComboBox* ComboBox1_ = nullptr;
  QPushButton* btnDLFile_ = nullptr;
  QProgressBar* ProgressBar2_ = nullptr;
  QLabel* lblProgressInfo_F_ = nullptr;
  QLabel* Label1_ = nullptr;
  QLabel* Label2_ = nullptr;
  QLabel* lblRate_ = nullptr;
  QLabel* lblSpace_File_ = nullptr;
  QCheckBox* chkFastTransfer_ = nullptr;
  ImagePreview* preview_ = nullptr;
  LabelPreview* templatePreview_ = nullptr;
  QTimer* senderEndWatch_ = nullptr;
  // Declared last: destroyed first, it cancels and joins its thread before
  // the controls its reports reach go away.
  PostedTransferObserver posted_{*this, *this};
  WorkerSender sender_{*channel_, posted_};
};

}  // namespace vorn::ui
