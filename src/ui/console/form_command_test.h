#pragma once

#include <QDialog>
#include <array>

#include "app/app.h"
#include "core/bytes.h"
#include "diag/command_console.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;

namespace vorn::ui {

// The command test console: five pages of raw commands, typed as text or in
// hexadecimal, sent once or repeatedly through the ESC back-end, with the
// printer's answers shown in hexadecimal. Modal, made for one showing.
class T_frmCommandTest : public QDialog {
  Q_OBJECT

 public:
  T_frmCommandTest(App& app, QWidget* parent = nullptr);
  ~T_frmCommandTest() override;

  // Loads a command file into the current page, as `btnLoadFile`'s open
  // dialog does. False when it was refused or could not be read.
  bool loadFile(const QString& path);

  // However the window closes, the repeat stops and the port is closed.
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void setTexts();
  QPlainTextEdit* currentPage() const;
  bool hexMode() const;
  // The current page as the console reads it: its lines joined by CR LF.
  std::string pageText() const;
  void setPageText(QPlainTextEdit* page, const std::string& text);
  void showReceived(const Bytes& bytes);
  void showOpenError(int result);

  void btnSendClick();
  void stopRepeat();
  void timSendTimer();
  void btnReadDataClick();
  void btnLoadFileClick();
  void btnClearCurTabClick();
  void btnClearAllTabClick();
  void entryModeClick(bool toHex);
  void chkRecycleClick();
  void showPopMenu(QPlainTextEdit* page, const QPoint& at);
  void sendKeyToFocus(int key);

  App& app_;
  CommandConsole console_;
  bool shown_ = false;
  // The send button shows the repeat caption.
  bool repeating_ = false;
  Bytes sendBuffer_;
  std::size_t readLength_ = 256;
  QTabWidget* tabCommandPages_ = nullptr;
  std::array<QPlainTextEdit*, 5> pages_{};
  QMenu* PopMenu_ = nullptr;
  QGroupBox* gpbDataType_ = nullptr;
  QRadioButton* rdoChar_ = nullptr;
  QRadioButton* rdoHex_ = nullptr;
  QCheckBox* chkSendAndRead_ = nullptr;
  QLabel* lblReadDataLen_ = nullptr;
  QLineEdit* txtReadLen_ = nullptr;
  QCheckBox* chkRecycle_ = nullptr;
  QLabel* lblRecycleTerTime_ = nullptr;
  QLineEdit* txtSleepTime_ = nullptr;
  QLabel* Label4_ = nullptr;
  QLabel* lblRecycleTimes_ = nullptr;
  QPushButton* btnSend_ = nullptr;
  QLabel* lblSendTip_ = nullptr;
  QPushButton* btnLoadFile_ = nullptr;
  QLineEdit* txtLoadFileName_ = nullptr;
  QLabel* lblReadData_ = nullptr;
  QPlainTextEdit* txtReadData_ = nullptr;
  QPushButton* btnReadData_ = nullptr;
  QPushButton* btnClearCurTab_ = nullptr;
  QPushButton* btnClearAllTab_ = nullptr;
  QPushButton* btnClose_ = nullptr;
  QTimer* timSend_ = nullptr;
  QTimer* timHintTip_ = nullptr;
};

}  // namespace vorn::ui
