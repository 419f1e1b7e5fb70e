/*
 * Runs the packet updater dialog: the user picks a file, the download button starts the
 * OtaUpdater, and a precise timer drives it one tick at a time until a tick stops asking to
 * continue. The updater works through the key channel and reports back through the
 * FirmwareObserver overrides, which move the progress bar and labels or show a failure or success
 * box. The channel is created in the initializer before the updater, which is handed references to
 * it and to this window; the members' declaration order keeps that sequence. done stops the timer
 * and the updater however the window closes.
 */
#include "ui/firmware/form_dfu_alder.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "app/firmware_update.h"
#include "app/printer_channel.h"
#include "app/transfer_texts.h"
#include "core/text_helpers.h"
#include "ui/common/lang_font.h"
#include "ui/common/named_widgets.h"
#include "ui/common/qt_text.h"

namespace vorn::ui {

TfrmDFU_Alder::TfrmDFU_Alder(App& app, QWidget* parent)
    : QDialog(parent), app_(app), channel_(MakeKeyChannel(app)), updater_(*channel_, *this) {
  setObjectName("TfrmDFU_Alder");
  setModal(true);
  buildControls();
  setTexts();
}

TfrmDFU_Alder::~TfrmDFU_Alder() = default;

void TfrmDFU_Alder::buildControls() {
  auto* grid = new QGridLayout(this);
  lblSelectFile_ = Named(new QLabel(this), "lblSelectFile");
  txtFileName_ = Named(new QLineEdit(this), "txtFileName");
  txtFileName_->setMinimumWidth(320);
  Button2_ = Button("Button2", this);
  Button2_->setText("...");
  grid->addWidget(lblSelectFile_, 0, 0);
  grid->addWidget(txtFileName_, 0, 1, 1, 2);
  grid->addWidget(Button2_, 0, 3);

  btnDownload_ = Button("btnDownload", this);
  grid->addWidget(btnDownload_, 1, 3);

  proDLFont_ = Named(new QProgressBar(this), "proDLFont");
  proDLFont_->setValue(0);
  lblProgressInfo_ = Named(new QLabel(this), "lblProgressInfo");
  lblRate_ = Named(new QLabel(this), "lblRate");
  grid->addWidget(proDLFont_, 2, 0, 1, 4);
  grid->addWidget(lblProgressInfo_, 3, 0, 1, 2);
  grid->addWidget(lblRate_, 3, 2, 1, 2);

  btnClose_ = Button("btnClose", this);
  grid->addWidget(btnClose_, 4, 3);

  timSend_ = Named(new QTimer(this), "timSend");
  timSend_->setInterval(kOtaTimerIntervalMs);
  // A precise timer keeps each tick close to the set interval instead of letting Qt coarsen it.
  timSend_->setTimerType(Qt::PreciseTimer);

  connect(Button2_, &QPushButton::clicked, this, &TfrmDFU_Alder::Button2Click);
  connect(btnDownload_, &QPushButton::clicked, this, &TfrmDFU_Alder::btnDownloadClick);
  // QDialog::close rejects the dialog, which goes through the overridden done, so the timer and
  // port cleanup also runs for this button.
  connect(btnClose_, &QPushButton::clicked, this, &QDialog::close);
  connect(timSend_, &QTimer::timeout, this, &TfrmDFU_Alder::timSendTimer);
}

void TfrmDFU_Alder::setTexts() {
  setWindowTitle(toQt(app_.ReadLangText("FormDFU_Alder_Caption")));
  lblSelectFile_->setText(toQt(app_.ReadLangText("FormDFU_Alder_lblSelectFile")));
  btnClose_->setText(toQt(app_.texts.text("_Close")));
  showIdle();
  ApplyLangFont(*this, app_.texts.font());
}

// Only the button text is reset; the progress bar and labels keep their last values.
void TfrmDFU_Alder::showIdle() { btnDownload_->setText(toQt(app_.ReadLangText("FormDownloadFont_btnDownload"))); }

void TfrmDFU_Alder::chooseFile(const QString& path) { txtFileName_->setText(path); }

void TfrmDFU_Alder::Button2Click() {
  const QString path = QFileDialog::getOpenFileName(this);
  // An empty path means the file dialog was cancelled, so the previous file name stays.
  if (!path.isEmpty()) chooseFile(path);
}

// While an update is under way, or after it failed, the button shows the stop
// text and ends it; otherwise it starts one from the first packet.
void TfrmDFU_Alder::btnDownloadClick() {
  if (updater_.active()) {
    // The timer is stopped before the updater so no further tick reaches a stopped updater.
    timSend_->stop();
    showIdle();
    updater_.stop();
    return;
  }
  // When start returns false the button text, progress and timer are left untouched.
  if (!updater_.start(fromQt(txtFileName_->text()), OtaModeSwitchOf(app_))) return;
  btnDownload_->setText(toQt(app_.ReadLangText("FormDownloadFont_btnDownload1")));
  // The bar counts packets; onProgress sets framesSent as its value, so 200 packets with 50 sent
  // fill a quarter of it.
  proDLFont_->setMaximum(static_cast<int>(updater_.packetCount()));
  proDLFont_->setValue(0);
  lblProgressInfo_->clear();
  lblRate_->clear();
  timSend_->start();
}

// The timer is off while a packet waits for its acknowledgement, so the
// window clock's event loop cannot start a second tick inside the first.
void TfrmDFU_Alder::timSendTimer() {
  timSend_->stop();
  // Any result other than kContinue leaves the timer off until the button starts a new update.
  if (updater_.tick() == OtaUpdater::Tick::kContinue) timSend_->start();
}

void TfrmDFU_Alder::done(int result) {
  timSend_->stop();
  updater_.stop();
  QDialog::done(result);
}

void TfrmDFU_Alder::onProgress(const TransferProgress& progress) {
  proDLFont_->setValue(static_cast<int>(progress.framesSent));
  // "{1}" takes the updater's total kilobytes and "{2}" the kilobytes sent, each replacing only
  // the first match; a 512 KB image with 128 KB sent gives 512 and 128.
  const std::string line = ReplaceFirst(ReplaceFirst(app_.ReadLangText("FormDownloadFont_lblProgressInfo"), "{1}",
                                                     std::to_string(updater_.kilobytesTotal())),
                                        "{2}", std::to_string(progress.kilobytesSent));
  lblProgressInfo_->setText(toQt(line));
  lblRate_->setText(toQt(TransferRateText(app_, progress)));
}

void TfrmDFU_Alder::onFailure(const FirmwareFailure& failure) {
  // The failure's text key is read in the current language and its argument fills the first "{0}".
  app_.messages.ShowErrorBox(ReplaceFirst(app_.ReadLangText(failure.textKey), "{0}", failure.argument));
}

void TfrmDFU_Alder::onSuccess(const FirmwareSuccess& success) {
  // Only success resets the button text; after a failure it keeps the stop text until pressed.
  showIdle();
  app_.messages.ShowInfoBox(app_.ReadLangText(success.textKey), success.titleKey.c_str());
}

}  // namespace vorn::ui
