/*
 * Runs the font-library download window: the user picks a library file and a character set,
 * AnnounceFontLibrary turns them into the bytes to send, and a TimerSender sends them in frames,
 * one step per tick of the window's timer. Each tick stops the timer, asks the sender for its next
 * step and restarts the timer only while the sender says to continue, so ticks never pile up. The
 * sender reports back through the TransferObserver methods, which move the progress bar and rate
 * and put the button back to its idle text. While a transfer runs, the download button cancels it,
 * and done closes the port however the window ends.
 */
#include "ui/transfer/form_dluf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <filesystem>

#include "app/font_library.h"
#include "app/printer_channel.h"
#include "app/transfer_texts.h"
#include "transfer/progress_text.h"
#include "ui/common/lang_font.h"
#include "ui/common/named_widgets.h"
#include "ui/common/qt_text.h"
#include "ui/transfer/fast_transfer.h"

namespace vorn::ui {

namespace {

// Pause between ticks in normal mode; btnDownloadClick sets the interval to 0 instead when fast
// transfer is checked.
constexpr int kSendIntervalMs = 10;

}  // namespace

TfrmDLUF::TfrmDLUF(App& app, QWidget* parent)
    : QDialog(parent), app_(app), channel_(MakeKeyChannel(app)), sender_(app.printerLib, app.clock, *this) {
  setObjectName("TfrmDLUF");
  setModal(true);
  buildControls();
  setTexts();
}

TfrmDLUF::~TfrmDLUF() = default;

void TfrmDLUF::buildControls() {
  auto* grid = new QGridLayout(this);
  lblSelectFile_ = new QLabel(this);
  lblSelectFile_->setObjectName("lblSelectFile");
  txtFileName_ = new QLineEdit(this);
  txtFileName_->setObjectName("txtFileName");
  txtFileName_->setMinimumWidth(320);
  Button2_ = Button("Button2", this);
  Button2_->setText("...");
  grid->addWidget(lblSelectFile_, 0, 0);
  grid->addWidget(txtFileName_, 0, 1, 1, 2);
  grid->addWidget(Button2_, 0, 3);

  lblFontID_ = new QLabel(this);
  lblFontID_->setObjectName("lblFontID");
  cmbFontID_ = new QComboBox(this);
  cmbFontID_->setObjectName("cmbFontID");
  // setTexts selects index 0, so the first character set in this list is the default.
  for (const char* charset : kFontLibraryCharsets) cmbFontID_->addItem(charset);
  btnDownload_ = Button("btnDownload", this);
  grid->addWidget(lblFontID_, 1, 0);
  grid->addWidget(cmbFontID_, 1, 1);
  grid->addWidget(btnDownload_, 1, 3);

  chkFastTransfer_ = MakeFastTransferBox(app_, this);
  grid->addWidget(chkFastTransfer_, 2, 0, 1, 4);

  proDLFont_ = new QProgressBar(this);
  proDLFont_->setObjectName("proDLFont");
  lblProgressInfo_ = new QLabel(this);
  lblProgressInfo_->setObjectName("lblProgressInfo");
  lblRate_ = new QLabel(this);
  lblRate_->setObjectName("lblRate");
  grid->addWidget(proDLFont_, 3, 0, 1, 4);
  grid->addWidget(lblProgressInfo_, 4, 0, 1, 2);
  grid->addWidget(lblRate_, 4, 2, 1, 2);

  btnClose_ = Button("btnClose", this);
  grid->addWidget(btnClose_, 5, 3);

  timSend_ = new QTimer(this);
  timSend_->setObjectName("timSend");
  // This is only the initial value: every start in btnDownloadClick sets the interval again from
  // the fast-transfer box.
  timSend_->setInterval(kSendIntervalMs);
  // A coarse timer may fire a few per cent late, and each frame waits for it.
  timSend_->setTimerType(Qt::PreciseTimer);

  connect(Button2_, &QPushButton::clicked, this, &TfrmDLUF::Button2Click);
  connect(btnDownload_, &QPushButton::clicked, this, &TfrmDLUF::btnDownloadClick);
  connect(btnClose_, &QPushButton::clicked, this, &TfrmDLUF::btnCloseClick);
  connect(timSend_, &QTimer::timeout, this, &TfrmDLUF::timSendTimer);
}

void TfrmDLUF::setTexts() {
  setWindowTitle(toQt(app_.ReadLangText("FormDownloadFont_Caption")));
  lblSelectFile_->setText(toQt(app_.ReadLangText("FormDownloadFont_lblSelectFile")));
  lblFontID_->setText(toQt(app_.ReadLangText("FormParaSet_Poplar_lblLanguage")));
  btnClose_->setText(toQt(app_.texts.text("_Close")));
  cmbFontID_->setCurrentIndex(0);
  // The same idle caption is restored after a cancel, a failure and a success.
  showIdle();
  ApplyLangFont(*this, app_.texts.font());
}

void TfrmDLUF::showIdle() { btnDownload_->setText(toQt(app_.ReadLangText("FormDownloadFont_btnDownload"))); }

bool TfrmDLUF::chooseFile(const QString& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(fromQt(path), error);
  // When the size cannot be read (for example, a missing file), error is set and the size check is
  // skipped, so the path is still accepted; existence is checked only when the download starts.
  if (!error && !FontLibraryFits(size)) {
    app_.messages.ShowErrorBox(app_.texts.text("_Err_FileToBig"));
    return false;
  }
  txtFileName_->setText(path);
  return true;
}

void TfrmDLUF::Button2Click() {
  const QString path = QFileDialog::getOpenFileName(this);
  // The result is dropped: a refused file has already shown its message and left the field
  // unchanged.
  if (!path.isEmpty()) static_cast<void>(chooseFile(path));
}

void TfrmDLUF::btnDownloadClick() {
  // While running, the button acts as cancel; the timer stops first, so no tick reaches the sender
  // once it is cancelled.
  if (sender_.running()) {
    timSend_->stop();
    showIdle();
    sender_.cancel();
    return;
  }
  const std::string path = fromQt(txtFileName_->text());
  // An empty field does nothing and shows no message.
  if (path.empty()) return;
  if (!std::filesystem::exists(path)) {
    app_.messages.ShowErrorBox(app_.texts.text("_Err_FileNotExist"));
    return;
  }
  std::optional<Bytes> file = AnnounceFontLibrary(app_, *channel_, path, fromQt(cmbFontID_->currentText()));
  if (!file) return;
  const bool fast = chkFastTransfer_->isChecked();
  sender_.start(std::move(*file), fast);
  // The timer's 10 ms between frames is a fixed pause too; fast mode has none.
  timSend_->setInterval(fast ? 0 : kSendIntervalMs);
  btnDownload_->setText(toQt(app_.ReadLangText("FormDownloadFont_btnDownload1")));
  // The bar counts frames: with 250 frames, onProgress reporting 100 sent shows 40 per cent.
  proDLFont_->setMaximum(static_cast<int>(sender_.frameCount()));
  proDLFont_->setValue(0);
  // Started only after sender_.start, so the first tick finds a running transfer.
  timSend_->start();
}

void TfrmDLUF::timSendTimer() {
  timSend_->stop();
  // Any result other than kContinue leaves the timer stopped, which ends the ticking for this
  // transfer.
  if (sender_.tick() == TimerSender::Tick::kContinue) timSend_->start();
}

void TfrmDLUF::btnCloseClick() { close(); }

void TfrmDLUF::done(int result) {
  timSend_->stop();
  // The port is closed even when no transfer ran.
  if (sender_.running()) sender_.cancel();
  app_.printerLib.TsplClosePort();
  QDialog::done(result);
}

void TfrmDLUF::onProgress(const TransferProgress& progress) {
  proDLFont_->setValue(static_cast<int>(progress.framesSent));
  // The language text is filled with the total and sent frame counts.
  lblProgressInfo_->setText(toQt(TimerProgressText(app_.ReadLangText("FormDownloadFont_lblProgressInfo"),
                                                   progress.frameCount, progress.framesSent)));
  lblRate_->setText(toQt(TransferRateText(app_, progress)));
}

void TfrmDLUF::onFailure(const TransferFailure& failure) {
  showIdle();
  // The failure's key is looked up in the language texts; the progress bar keeps its last value.
  app_.messages.ShowErrorBox(app_.ReadLangText(failure.textKey));
}

void TfrmDLUF::onSuccess(const TransferSuccess& success) {
  showIdle();
  app_.messages.ShowInfoBox(app_.ReadLangText(success.textKey));
}

}  // namespace vorn::ui
