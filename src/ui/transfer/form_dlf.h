#pragma once

#include <QDialog>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/font_store.h"
#include "protocol/key_channel.h"
#include "transfer/transfer_observer.h"
#include "transfer/worker_sender.h"
#include "ui/transfer/posted_observer.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace vorn::ui {

// The font manager: downloads font files into the printer's flash, lists the
// stored fonts, deletes one or all, shows the capacity and prints a test
// text with a stored font. Modal, made for one showing.
class TfrmDLF : public QDialog, private TransferObserver {
  Q_OBJECT

 public:
  TfrmDLF(App& app, QWidget* parent = nullptr);
  ~TfrmDLF() override;

  // Takes a chosen font file as the download's file, as `Button2`'s open
  // dialog does after the name check; false (the message shown) when the
  // name is refused.
  bool chooseFile(const QString& path);

  // However the window closes, a running transfer is stopped and waited for
  // through the window clock, and the port is released.
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void buildControls();
  void setTexts();
  void FormShow();
  void showFonts(const std::vector<StoredFile>& fonts);
  void showCapacity(const std::optional<StorageCapacity>& capacity);
  int selectedStorage() const;
  std::optional<StoredFile> selectedFont() const;
  StoredFile fontOf(const QTreeWidgetItem& row) const;
  void updateTestButton();
  void showTransferring(bool transferring);
  void onProgress(const TransferProgress& progress) override;
  void onFailure(const TransferFailure& failure) override;
  void onSuccess(const TransferSuccess& success) override;

  void Button2Click();
  void btnDLFontClick();
  void btnDeleteCurFontClick();
  void btnDeleteAllFontClick();
  void btnTestFontClick();
  void cbxLanguageClick();

  App& app_;
  std::unique_ptr<KeyChannel> channel_;
  FontStore store_;
  std::string storedName_;

  QLineEdit* txtFilePath_F_ = nullptr;
  QPushButton* Button2_ = nullptr;
  QLabel* lblSelectFont_ = nullptr;
  QLabel* lblFontID_ = nullptr;
  QComboBox* cmbFontID_ = nullptr;
  QPushButton* btnDLFont_ = nullptr;
  QTreeWidget* lvFonts_ = nullptr;
  QPushButton* btnDeleteCurFont_ = nullptr;
  QPushButton* btnDeleteAllFont_ = nullptr;
  QLabel* lblTestTextF_ = nullptr;
  QPlainTextEdit* rtTestText_ = nullptr;
  QLabel* lblPrintableWidth_ = nullptr;
  QLineEdit* txtPrintableWidth_ = nullptr;
  QLabel* lblMultiple1_ = nullptr;
  QLabel* lblPrintableHeight_ = nullptr;
  QLineEdit* txtPrintableHeigh_ = nullptr;
  QLabel* Label3_ = nullptr;
  QGroupBox* gpbLanguage_ = nullptr;
  QCheckBox* cbxLanguage_ = nullptr;
  QLabel* lblInternationalCharacter_ = nullptr;
  QComboBox* cmbInternationalCharacter_ = nullptr;
  QPushButton* btnTestFont_ = nullptr;
  QProgressBar* proDLFont_ = nullptr;
  QLabel* lblProgressInfo_F_ = nullptr;
  QLabel* Label1_ = nullptr;
  QLabel* Label2_ = nullptr;
  QLabel* lblSpace_Font_ = nullptr;
  QCheckBox* chkFastTransfer_ = nullptr;
  QLabel* lblRate_ = nullptr;
  QTimer* senderEndWatch_ = nullptr;
  bool shown_ = false;
  // Declared last: destroyed first, it cancels and joins its thread before
  // the controls its reports reach go away.
  PostedTransferObserver posted_{*this, *this};
  WorkerSender sender_{*channel_, posted_};
};

}  // namespace vorn::ui
