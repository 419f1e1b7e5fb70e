/*
 * Runs the sectioned package download dialog. Choosing a file loads the package and lists each
 * section's name, size, version and type; the download button starts a PackageSender, and a
 * precise timer drives it one step per tick. The sender uses the key channel, created in the
 * initializer just before it, and reports through the FirmwareObserver overrides, which fill the
 * progress controls or show a failure or success box. The progress bar and its labels stay hidden
 * until a download starts and are hidden again whenever another package is chosen. done stops the
 * timer and cancels the sender however the window closes.
 */
#include "ui/firmware/form_gdl.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "app/firmware_update.h"
#include "app/printer_channel.h"
#include "app/transfer_texts.h"
#include "core/text_helpers.h"
#include "firmware/firmware_package.h"
#include "ui/common/lang_font.h"
#include "ui/common/named_widgets.h"
#include "ui/common/qt_text.h"

namespace vorn::ui {

namespace {

// Column count of the section list; setTexts gives four header labels and choosePackage fills four
// cells per row, so all three must agree.
constexpr int kSectionColumns = 4;
// Room between a column's widest text and the next column.
constexpr int kColumnPadding = 16;

}  // namespace

TfrmGDL::TfrmGDL(App& app, QWidget* parent)
    : QDialog(parent), app_(app), channel_(MakeKeyChannel(app)), sender_(*channel_, *this) {
  setObjectName("TfrmGDL");
  setModal(true);
  buildControls();
  setTexts();
}

TfrmGDL::~TfrmGDL() = default;

void TfrmGDL::buildControls() {
  auto* grid = new QGridLayout(this);
  gpbSelectFile_ = Named(new QGroupBox(this), "gpbSelectFile");
  auto* inside = new QGridLayout(gpbSelectFile_);
  lblSelectFile_ = Named(new QLabel(gpbSelectFile_), "lblSelectFile");
  txtFileName_ = Named(new QLineEdit(gpbSelectFile_), "txtFileName");
  txtFileName_->setMinimumWidth(320);
  Button2_ = Button("Button2", gpbSelectFile_);
  Button2_->setText("...");
  inside->addWidget(lblSelectFile_, 0, 0);
  inside->addWidget(txtFileName_, 0, 1);
  inside->addWidget(Button2_, 0, 2);
  lvDetails_ = Named(new QTreeWidget(gpbSelectFile_), "lvDetails");
  lvDetails_->setColumnCount(kSectionColumns);
  lvDetails_->setRootIsDecorated(false);
  lvDetails_->setAlternatingRowColors(true);
  lvDetails_->setMinimumHeight(120);
  // The last column takes any width left over after the others.
  lvDetails_->header()->setStretchLastSection(true);
  inside->addWidget(lvDetails_, 1, 0, 1, 3);
  grid->addWidget(gpbSelectFile_, 0, 0, 1, 4);

  proDLFont_ = Named(new QProgressBar(this), "proDLFont");
  lblProgressInfo_ = Named(new QLabel(this), "lblProgressInfo");
  lblRate_ = Named(new QLabel(this), "lblRate");
  grid->addWidget(proDLFont_, 1, 0, 1, 4);
  grid->addWidget(lblProgressInfo_, 2, 0, 1, 2);
  grid->addWidget(lblRate_, 2, 2, 1, 2);

  btnDownload_ = Button("btnDownload", this);
  btnClose_ = Button("btnClose", this);
  grid->addWidget(btnDownload_, 3, 2);
  grid->addWidget(btnClose_, 3, 3);

  timSend_ = Named(new QTimer(this), "timSend");
  timSend_->setInterval(kPackageTimerIntervalMs);
  // A precise timer keeps each tick close to the set interval instead of letting Qt coarsen it.
  timSend_->setTimerType(Qt::PreciseTimer);

  connect(Button2_, &QPushButton::clicked, this, &TfrmGDL::Button2Click);
  connect(btnDownload_, &QPushButton::clicked, this, &TfrmGDL::btnDownloadClick);
  // QDialog::close rejects the dialog, which goes through the overridden done, so the cleanup
  // there also runs for this button.
  connect(btnClose_, &QPushButton::clicked, this, &QDialog::close);
  connect(timSend_, &QTimer::timeout, this, &TfrmGDL::timSendTimer);
  // The progress controls stay hidden until btnDownloadClick shows them after a successful start.
  showProgressControls(false);
}

void TfrmGDL::setTexts() {
  const auto lang = [this](const char* key) { return toQt(app_.ReadLangText(key)); };
  setWindowTitle(lang("FormDownloadFile_TSPL_Cpation"));
  gpbSelectFile_->setTitle(lang("FormGDL_gpbSelectFile"));
  lblSelectFile_->setText(lang("FormDownloadFile_TSPL_lblImagesList"));
  lvDetails_->setHeaderLabels({lang("FormGDL_lvDetails_Col1"), lang("FormGDL_lvDetails_Col2"),
                               lang("FormGDL_lvDetails_Col3"), lang("FormGDL_lvDetails_Col4")});
  btnClose_->setText(toQt(app_.texts.text("_Close")));
  showIdle();
  ApplyLangFont(*this, app_.texts.font());
}

void TfrmGDL::showIdle() { btnDownload_->setText(toQt(app_.ReadLangText("FormDownloadFile_TSPL_btnDownload"))); }

void TfrmGDL::showProgressControls(bool shown) {
  // The casts give the initializer list one element type, since the bar and the labels have
  // different pointer types.
  for (QWidget* control :
       {static_cast<QWidget*>(proDLFont_), static_cast<QWidget*>(lblProgressInfo_), static_cast<QWidget*>(lblRate_)}) {
    control->setVisible(shown);
  }
}

// Every section keeps its row, so the whole package can be checked before it
// is sent.
void TfrmGDL::choosePackage(const QString& path) {
  txtFileName_->setText(path);
  // Rows of the previously chosen package are removed before the new one is loaded.
  lvDetails_->clear();
  const FirmwarePackage package = LoadFirmwarePackage(fromQt(path));
  // The callback runs once per listed section; a tree item created with the tree as parent becomes
  // a new top-level row.
  ListPackageSections(package, app_.clock, [this](const PackageSection& section) {
    auto* row = new QTreeWidgetItem(lvDetails_);
    row->setText(0, toQt(section.name));
    row->setText(1, QString::number(section.dataSize));
    row->setText(2, toQt(section.version));
    // The section type is shown as its plain number.
    row->setText(3, QString::number(section.type));
  });
  for (int column = 0; column < kSectionColumns; ++column) {
    lvDetails_->resizeColumnToContents(column);
    // Each column gets its content width plus the padding, so a column whose widest text needs 80
    // pixels becomes 96.
    lvDetails_->setColumnWidth(column, lvDetails_->columnWidth(column) + kColumnPadding);
  }
  // Hiding the progress controls again keeps the last download's numbers from appearing beside a
  // new package.
  showProgressControls(false);
}

void TfrmGDL::Button2Click() {
  const QString path = QFileDialog::getOpenFileName(this);
  // An empty path means the file dialog was cancelled, so the current package and its list stay.
  if (!path.isEmpty()) choosePackage(path);
}

// The button cancels while the download is under way (and after a failure
// until it is pressed once); otherwise it starts the download from the first
// section.
void TfrmGDL::btnDownloadClick() {
  if (sender_.active()) {
    // The timer is stopped before the cancel so no further step runs on a cancelled sender.
    timSend_->stop();
    showIdle();
    sender_.cancel();
    return;
  }
  // When start returns false the progress controls stay hidden and the timer is not started.
  if (!sender_.start(fromQt(txtFileName_->text()), RestartNoteOf(app_))) return;
  // The bar counts steps; onProgress sets framesSent as its value.
  proDLFont_->setMaximum(static_cast<int>(sender_.stepCount()));
  proDLFont_->setValue(0);
  lblProgressInfo_->clear();
  lblRate_->clear();
  // The controls are shown only once start has succeeded, just before the first tick.
  showProgressControls(true);
  btnDownload_->setText(toQt(app_.ReadLangText("FormDownloadFile_TSPL_btnDownload1")));
  timSend_->start();
}

// The timer is off during a step, so no step starts inside another while the
// window clock waits for the printer.
void TfrmGDL::timSendTimer() {
  timSend_->stop();
  // The tick runs first; active is read afterwards so the button text reflects the step that has
  // just finished.
  const PackageSender::Tick next = sender_.tick();
  // The final status ends the download whatever it says.
  if (!sender_.active()) showIdle();
  // Any result other than kContinue leaves the timer off until the button starts a new download.
  if (next == PackageSender::Tick::kContinue) timSend_->start();
}

void TfrmGDL::done(int result) {
  timSend_->stop();
  // Ends a download under way and closes the port in every case.
  sender_.cancel();
  QDialog::done(result);
}

void TfrmGDL::onProgress(const TransferProgress& progress) {
  proDLFont_->setValue(static_cast<int>(progress.framesSent));
  // Unlike the packet updater's kilobytes, this line counts frames: "{1}" takes the frame count
  // and "{2}" the frames sent, so 40 frames with 10 sent give 40 and 10.
  const std::string line = ReplaceFirst(
      ReplaceFirst(app_.ReadLangText("FormGDL_lblProgressInfo"), "{1}", std::to_string(progress.frameCount)), "{2}",
      std::to_string(progress.framesSent));
  lblProgressInfo_->setText(toQt(line));
  lblRate_->setText(toQt(TransferRateText(app_, progress)));
}

void TfrmGDL::onFailure(const FirmwareFailure& failure) {
  app_.messages.ShowErrorBox(ReplaceFirst(app_.ReadLangText(failure.textKey), "{0}", failure.argument));
}

void TfrmGDL::onSuccess(const FirmwareSuccess& success) {
  showIdle();
  std::string text = app_.ReadLangText(success.textKey);
  // An empty note key adds nothing; otherwise the note follows the main text on a new line after
  // "\r\n".
  if (!success.noteKey.empty()) text += "\r\n" + app_.ReadLangText(success.noteKey);
  app_.messages.ShowInfoBox(text, success.titleKey.c_str());
}

}  // namespace vorn::ui
