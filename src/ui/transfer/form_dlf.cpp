/*
 * Builds and runs the font-manager dialog over a key channel the dialog owns, with a FontStore
 * that makes the printer requests and a WorkerSender that streams a downloaded font. On first show
 * the store's overview fills the font list and the capacity label. The delete and test buttons go
 * straight to the store, while the download button first has the store announce the file and then
 * hands the returned bytes to the sender. The sender's progress, failure and success arrive
 * through the TransferObserver overrides, which undo what showTransferring disabled. A cancel
 * starts a timer that polls until the sender has ended, and done() stops the sender and waits for
 * it before the store is closed.
 */
#include "ui/transfer/form_dlf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "app/font_test_job.h"
#include "app/printer_channel.h"
#include "app/transfer_texts.h"
#include "core/code_page.h"
#include "models/option_lists.h"
#include "models/type_list.h"
#include "params/file_name_check.h"
#include "transfer/frame.h"
#include "transfer/progress_text.h"
#include "ui/common/lang_font.h"
#include "ui/common/named_widgets.h"
#include "ui/common/qt_text.h"
#include "ui/params/param_widgets.h"
#include "ui/transfer/fast_transfer.h"

namespace vorn::ui {

namespace {

// Qt file-dialog filter, written as the caption followed by the patterns in parentheses, so only
// .ttf and .prtf files are listed.
constexpr const char* kFontFilter = "*.ttf,*.prtf (*.ttf *.prtf)";
// The test text's longest length, in characters.
constexpr int kTestTextLength = 255;
// Starting text of both size fields. When a protocol hides the fields, this is still the value
// btnTestFontClick sends.
constexpr const char* kDefaultMillimetres = "30";
// Lower bound of both exit checks, in millimetres.
constexpr long long kShortestSide = 10;
// Upper bound of the height check, the same 210 that Label3's caption shows. The width's upper
// bound comes from the model instead.
constexpr long long kHighestLabel = 210;
// How often a cancelled transfer is looked at until its sender has ended.
constexpr int kSenderEndWatchMs = 20;

}  // namespace

// store_ binds to *channel_, and channel_ is declared before it, so the channel already exists.
// The sender, declared last, finds it made as well.
TfrmDLF::TfrmDLF(App& app, QWidget* parent)
    : QDialog(parent), app_(app), channel_(MakeKeyChannel(app)), store_(app, *channel_) {
  setObjectName("TfrmDLF");
  setModal(true);
  // buildControls must run first, because setTexts captions the controls it creates and fills
  // cmbFontID_, which FormShow and showFonts rely on.
  buildControls();
  setTexts();
}

TfrmDLF::~TfrmDLF() = default;

void TfrmDLF::buildControls() {
  auto* grid = new QGridLayout(this);
  int row = 0;
  lblSelectFont_ = Named(new QLabel(this), "lblSelectFont");
  txtFilePath_F_ = Named(new QLineEdit(this), "txtFilePath_F");
  txtFilePath_F_->setReadOnly(true);
  txtFilePath_F_->setMinimumWidth(320);
  Button2_ = Button("Button2", this);
  Button2_->setText("...");
  grid->addWidget(lblSelectFont_, row, 0);
  grid->addWidget(txtFilePath_F_, row, 1, 1, 2);
  // The last widget of a row takes row++, which moves the next controls one grid row down.
  grid->addWidget(Button2_, row++, 3);

  lblFontID_ = Named(new QLabel(this), "lblFontID");
  cmbFontID_ = Named(new QComboBox(this), "cmbFontID");
  btnDLFont_ = Button("btnDLFont", this);
  grid->addWidget(lblFontID_, row, 0);
  grid->addWidget(cmbFontID_, row, 1);
  grid->addWidget(btnDLFont_, row++, 3);

  proDLFont_ = Named(new QProgressBar(this), "proDLFont");
  lblProgressInfo_F_ = Named(new QLabel(this), "lblProgressInfo_F");
  Label1_ = Named(new QLabel(this), "Label1");
  Label2_ = Named(new QLabel(this), "Label2");
  lblRate_ = Named(new QLabel(this), "lblRate");
  auto* progress = new QHBoxLayout;
  progress->addWidget(proDLFont_, 1);
  progress->addWidget(lblProgressInfo_F_);
  progress->addWidget(Label1_);
  progress->addWidget(Label2_);
  progress->addWidget(lblRate_);
  grid->addLayout(progress, row++, 0, 1, 4);
  // The progress controls stay hidden until a download starts. lblRate_ stays visible but empty
  // until the first progress report.
  for (QWidget* control : std::initializer_list<QWidget*>{proDLFont_, lblProgressInfo_F_, Label1_, Label2_}) {
    control->hide();
  }
  chkFastTransfer_ = MakeFastTransferBox(app_, this);
  grid->addWidget(chkFastTransfer_, row++, 0, 1, 4);
  lblSpace_Font_ = Named(new QLabel(this), "lblSpace_Font");
  // Stays hidden until showCapacity receives a value, so a failed capacity query leaves it hidden.
  lblSpace_Font_->hide();
  grid->addWidget(lblSpace_Font_, row++, 0, 1, 4);

  lvFonts_ = Named(new QTreeWidget(this), "lvFonts");
  lvFonts_->setColumnCount(2);
  lvFonts_->setRootIsDecorated(false);
  lvFonts_->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvFonts_->setMinimumHeight(140);
  // The list spans three rows and three columns. The two delete buttons sit in column 3 beside its
  // first two rows, and row += 3 then steps past it.
  grid->addWidget(lvFonts_, row, 0, 3, 3);
  btnDeleteCurFont_ = Button("btnDeleteCurFont", this);
  btnDeleteAllFont_ = Button("btnDeleteAllFont", this);
  grid->addWidget(btnDeleteCurFont_, row, 3);
  grid->addWidget(btnDeleteAllFont_, row + 1, 3);
  row += 3;

  lblTestTextF_ = Named(new QLabel(this), "lblTestTextF");
  rtTestText_ = Named(new QPlainTextEdit(this), "rtTestText");
  rtTestText_->setMaximumHeight(70);
  grid->addWidget(lblTestTextF_, row, 0);
  grid->addWidget(rtTestText_, row++, 1, 1, 3);

  lblPrintableWidth_ = Named(new QLabel(this), "lblPrintableWidth");
  txtPrintableWidth_ = Named(new QLineEdit(kDefaultMillimetres, this), "txtPrintableWidth");
  lblMultiple1_ = Named(new QLabel(this), "lblMultiple1");
  grid->addWidget(lblPrintableWidth_, row, 0);
  grid->addWidget(txtPrintableWidth_, row, 1);
  grid->addWidget(lblMultiple1_, row++, 2);
  lblPrintableHeight_ = Named(new QLabel(this), "lblPrintableHeight");
  txtPrintableHeigh_ = Named(new QLineEdit(kDefaultMillimetres, this), "txtPrintableHeigh");
  Label3_ = Named(new QLabel("(10-210)mm", this), "Label3");
  grid->addWidget(lblPrintableHeight_, row, 0);
  grid->addWidget(txtPrintableHeigh_, row, 1);
  grid->addWidget(Label3_, row++, 2);

  gpbLanguage_ = Named(new QGroupBox(this), "gpbLanguage");
  auto* language = new QHBoxLayout(gpbLanguage_);
  cbxLanguage_ = Named(new QCheckBox(gpbLanguage_), "cbxLanguage");
  lblInternationalCharacter_ = Named(new QLabel(gpbLanguage_), "lblInternationalCharacter");
  cmbInternationalCharacter_ = Named(new QComboBox(gpbLanguage_), "cmbInternationalCharacter");
  cmbInternationalCharacter_->addItem("UTF-8", kCodePageUtf8);
  // The combo has one UTF-8 entry but no current item, and it starts disabled. cbxLanguageClick
  // selects the entry on ticking, and btnTestFontClick treats index -1 as no UTF-8.
  cmbInternationalCharacter_->setCurrentIndex(-1);
  cmbInternationalCharacter_->setEnabled(false);
  language->addWidget(cbxLanguage_);
  language->addWidget(lblInternationalCharacter_);
  language->addWidget(cmbInternationalCharacter_, 1);
  btnTestFont_ = Button("btnTestFont", this);
  grid->addWidget(gpbLanguage_, row, 0, 1, 3);
  grid->addWidget(btnTestFont_, row++, 3);

  const std::string widest =
      PaperWidthOfModel([this](std::string_view key) { return ReadTypeListKey(app_.files, key); },
                        app_.printer.PrtBasName, app_.modes.DebugMode);
  // For a widest value of "104" the caption reads "(10-104)mm". The same string, parsed by
  // std::stoll, bounds the width's exit check below.
  lblMultiple1_->setText(toQt("(10-" + widest + ")mm"));
  AttachKeyFilter(*txtPrintableWidth_, KeyFilter::Number);
  AttachKeyFilter(*txtPrintableHeigh_, KeyFilter::Number);
  // Given to both exit checks as their failure action. It ignores the text it is handed and shows
  // the parameter-error box.
  const auto notANumber = [this](const std::string&) { app_.messages.ShowErrorBox(app_.texts.text("_Err_ParaSet")); };
  AttachExitCheck(*txtPrintableWidth_, {kShortestSide, std::stoll(widest)}, notANumber);
  AttachExitCheck(*txtPrintableHeigh_, {kShortestSide, kHighestLabel}, notANumber);

  // After a cancel, this timer polls every 20 ms. Once the sender is no longer running, it stops
  // itself, re-enables the download button and gives back the controls that showTransferring
  // disabled.
  senderEndWatch_ = new QTimer(this);
  senderEndWatch_->setInterval(kSenderEndWatchMs);
  connect(senderEndWatch_, &QTimer::timeout, this, [this] {
    if (sender_.running()) return;
    senderEndWatch_->stop();
    btnDLFont_->setEnabled(true);
    showTransferring(false);
  });
  connect(Button2_, &QPushButton::clicked, this, &TfrmDLF::Button2Click);
  connect(btnDLFont_, &QPushButton::clicked, this, &TfrmDLF::btnDLFontClick);
  connect(btnDeleteCurFont_, &QPushButton::clicked, this, &TfrmDLF::btnDeleteCurFontClick);
  connect(btnDeleteAllFont_, &QPushButton::clicked, this, &TfrmDLF::btnDeleteAllFontClick);
  connect(btnTestFont_, &QPushButton::clicked, this, &TfrmDLF::btnTestFontClick);
  // Connected to clicked rather than toggled, so only an operator's click runs the handler, not a
  // programmatic setChecked.
  connect(cbxLanguage_, &QCheckBox::clicked, this, &TfrmDLF::cbxLanguageClick);
  // updateTestButton looks only at the protocol type, so a row click re-applies the same enabling
  // rather than reacting to which row was chosen.
  connect(lvFonts_, &QTreeWidget::itemClicked, this, [this] { updateTestButton(); });
  // Trims the test text to 255 characters, so pasting 300 keeps the first 255. setPlainText fires
  // textChanged again, but that second pass finds 255 characters and changes nothing.
  connect(rtTestText_, &QPlainTextEdit::textChanged, this, [this] {
    const QString text = rtTestText_->toPlainText();
    if (text.size() > kTestTextLength) rtTestText_->setPlainText(text.left(kTestTextLength));
  });
}

// Captions come from the language texts. setTexts also fixes the storage choice and the controls
// that depend on the protocol, and it runs once, from the constructor.
void TfrmDLF::setTexts() {
  const auto lang = [this](const char* key) { return toQt(app_.ReadLangText(key)); };
  setWindowTitle(lang("FormDLF_Caption"));
  lblFontID_->setText(lang("FormDLFile_lblCarPosi"));
  lblSelectFont_->setText(lang("FormDLF_lblSelectFont"));
  btnDLFont_->setText(lang("msgDL"));
  lvFonts_->setHeaderLabels({lang("FormDLF_lvFontsItem0"), lang("FormDLF_lvFontsItem1")});
  lblTestTextF_->setText(lang("FormDLF_lblTestTextF"));
  btnDeleteCurFont_->setText(lang("FormDLF_btnDeleteCurFont"));
  btnDeleteAllFont_->setText(lang("FormDLF_btnDeleteAllFont"));
  btnTestFont_->setText(lang("FormDLF_btnTestFont"));
  lblProgressInfo_F_->setText(lang("FormDLF_ProgressInfo"));
  lblPrintableWidth_->setText(lang("FormPrintTextLabel_lblPrintableWidth"));
  lblPrintableHeight_->setText(lang("FormPrintTextLabel_lblPrintableHeight"));
  gpbLanguage_->setTitle("     " + lang("FormDLF_gpbLanguage"));
  lblInternationalCharacter_->setText(lang("FormDLF_lblInternationalCharacter"));
  // Entry indexes double as storage numbers: showFonts looks up itemText(font.storage), and
  // selectedStorage returns the current index.
  cmbFontID_->addItem(lang("FormDLFile_cmbLakeBoart1"));
  cmbFontID_->addItem(lang("FormDLFile_cmbLakeBoart2"));
  cmbFontID_->setCurrentIndex(kStorageFlash);
  // Fonts always go to flash.
  cmbFontID_->setEnabled(false);

  // The size fields and their captions appear only for protocols that FontTestSizeShown accepts.
  // While hidden, they keep their text.
  const bool tspl = FontTestSizeShown(app_.printer.CurProtocolType);
  for (QWidget* control : std::initializer_list<QWidget*>{lblPrintableWidth_, txtPrintableWidth_, lblMultiple1_,
                                                          lblPrintableHeight_, txtPrintableHeigh_, Label3_}) {
    control->setVisible(tspl);
  }
  // The test text and the test button both follow FontTestOffered, so for any other protocol no
  // test can be started.
  rtTestText_->setEnabled(FontTestOffered(app_.printer.CurProtocolType));
  updateTestButton();
  ApplyLangFont(*this, app_.texts.font());
}

// shown_ makes FormShow, which queries the printer, run only on the first show and after the base
// handler. Hiding the dialog and showing it again asks nothing.
void TfrmDLF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (shown_) return;
  shown_ = true;
  FormShow();
}

// With no overview, nothing is filled. Without a font list, the list is left as it was, but the
// storage is set back to flash and any capacity is still shown.
void TfrmDLF::FormShow() {
  const std::optional<FontStore::Overview> overview = store_.overview();
  if (!overview) return;
  if (overview->fonts) showFonts(*overview->fonts);
  cmbFontID_->setCurrentIndex(kStorageFlash);
  showCapacity(overview->capacity);
}

// Rebuilds the list from scratch, one row per font. Column 0 holds the storage caption found at
// the font's storage index, and column 1 holds its name.
void TfrmDLF::showFonts(const std::vector<StoredFile>& fonts) {
  lvFonts_->clear();
  for (const StoredFile& font : fonts) {
    auto* row = new QTreeWidgetItem(lvFonts_);
    row->setText(0, cmbFontID_->itemText(font.storage));
    row->setText(1, toQt(font.name));
  }
}

// An empty capacity changes nothing, so a failed query leaves the label hidden or showing its last
// text. The group separator comes from the system locale.
void TfrmDLF::showCapacity(const std::optional<StorageCapacity>& capacity) {
  if (!capacity) return;
  const QString separator = QLocale().groupSeparator();
  lblSpace_Font_->setText(toQt(CapacityText(app_.ReadLangText("FormDLF_SpaceInfo"), *capacity, fromQt(separator))));
  lblSpace_Font_->show();
}

// The combo's index is the storage number (see setTexts).
int TfrmDLF::selectedStorage() const { return cmbFontID_->currentIndex(); }

// currentItem can remain set after the selection has been cleared, so a row counts only while it
// is also selected.
std::optional<StoredFile> TfrmDLF::selectedFont() const {
  const QTreeWidgetItem* row = lvFonts_->currentItem();
  if (row == nullptr || !row->isSelected()) return std::nullopt;
  return fontOf(*row);
}

StoredFile TfrmDLF::fontOf(const QTreeWidgetItem& row) const {
  // The storage column shows the storage list's caption: RAM's, or flash's for any other entry.
  const int storage = row.text(0) == cmbFontID_->itemText(kStorageRam) ? kStorageRam : kStorageFlash;
  return StoredFile{storage, fromQt(row.text(1))};
}

void TfrmDLF::updateTestButton() { btnTestFont_->setEnabled(FontTestOffered(app_.printer.CurProtocolType)); }

// Only the file name, without its folder, is checked. On refusal, storedName_ and the path field
// both keep their earlier values. storedName_ is the name the font is announced under, while the
// field keeps the full path from which the file is read.
bool TfrmDLF::chooseFile(const QString& path) {
  const std::string name = fromQt(QFileInfo(path).fileName());
  if (const auto refused = CheckStoredFileName(name, [this](std::string_view key) { return app_.ReadLangText(key); })) {
    app_.messages.ShowErrorBox(refused->text);
    return false;
  }
  storedName_ = name;
  txtFilePath_F_->setText(path);
  return true;
}

// An empty path means the open dialog was cancelled. chooseFile's result is dropped because
// chooseFile has already shown any refusal.
void TfrmDLF::Button2Click() {
  const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), kFontFilter);
  if (!path.isEmpty()) static_cast<void>(chooseFile(path));
}

void TfrmDLF::btnDeleteCurFontClick() {
  const std::optional<StoredFile> font = selectedFont();
  if (!font) return;
  QTreeWidgetItem* row = lvFonts_->currentItem();
  // Filled by the store when it reads the capacity back. If it is left empty, showCapacity keeps
  // the old text.
  std::optional<StorageCapacity> capacity;
  // A port that could not be held deletes nothing, so the row stays.
  if (!store_.deleteFonts({*font}, selectedStorage(), capacity)) return;
  delete row;
  showCapacity(capacity);
}

// Collects every listed row and passes them all in one call, and the list is cleared only when the
// store reports success. While cmbFontID_ stays disabled at flash, selectedStorage gives
// kStorageFlash.
void TfrmDLF::btnDeleteAllFontClick() {
  std::vector<StoredFile> fonts;
  for (int at = 0; at < lvFonts_->topLevelItemCount(); ++at) {
    fonts.push_back(fontOf(*lvFonts_->topLevelItem(at)));
  }
  std::optional<StorageCapacity> capacity;
  if (!store_.deleteFonts(fonts, selectedStorage(), capacity)) return;
  lvFonts_->clear();
  showCapacity(capacity);
}

// Needs a selected row. UTF-8 is requested only when the box is ticked and an entry is current.
// Width and height go as raw text, and their ranges are left to the exit checks.
void TfrmDLF::btnTestFontClick() {
  const std::optional<StoredFile> font = selectedFont();
  if (!font) return;
  const bool utf8 = cbxLanguage_->isChecked() && cmbInternationalCharacter_->currentIndex() >= 0;
  store_.printTest(*font, fromQt(rtTestText_->toPlainText()), fromQt(txtPrintableWidth_->text()),
                   fromQt(txtPrintableHeigh_->text()), utf8);
}

// Ticking enables the list and picks UTF-8 if nothing is chosen. Unticking disables the list but
// keeps the choice, which btnTestFontClick then ignores because the box is unticked.
void TfrmDLF::cbxLanguageClick() {
  cmbInternationalCharacter_->setEnabled(cbxLanguage_->isChecked());
  if (cbxLanguage_->isChecked() && cmbInternationalCharacter_->currentIndex() < 0) {
    cmbInternationalCharacter_->setCurrentIndex(0);
  }
}

void TfrmDLF::done(int result) {
  sender_.stop();
  // The sender releases the port itself once it has seen the stop; the port
  // is let go after it, never beside it, and the wait runs through the window
  // clock, so the window keeps painting meanwhile.
  while (sender_.running()) app_.clock.sleepMs(kSenderEndWatchMs);
  store_.close();
  QDialog::done(result);
}

// One button both starts and cancels a download, and whether the sender is running decides which.
void TfrmDLF::btnDLFontClick() {
  if (sender_.running()) {
    // A cancel that stops the transfer reports nothing, so the window watches
    // for the sender's end before it lets anything use the port again (one
    // that comes after the last frame lets the transfer finish and report).
    sender_.cancel();
    btnDLFont_->setText(toQt(app_.ReadLangText("msgDL")));
    // Stays disabled until the timer sees the sender end, so no new download can start on a port
    // that is still held.
    btnDLFont_->setEnabled(false);
    senderEndWatch_->start();
    return;
  }
  const QString path = txtFilePath_F_->text();
  // With no file chosen, nothing happens and the caption stays as it is.
  if (path.isEmpty()) return;
  // The cancel caption is set before announceFont, and the failing path below sets the download
  // caption back.
  btnDLFont_->setText(toQt(app_.ReadLangText("msgCC")));
  // announceFont gives the file's bytes, announced under storedName_, or nothing, in which case no
  // transfer starts.
  std::optional<Bytes> file = store_.announceFont(fromQt(path), storedName_, selectedStorage());
  if (!file) {
    btnDLFont_->setText(toQt(app_.ReadLangText("msgDL")));
    return;
  }
  // The frame count becomes the bar's maximum, and progress reports set the bar to the frames
  // sent, so the bar fills as the frames go out.
  const std::uint32_t frames = FrameCount(FrameStyle::kWorker, file->size());
  proDLFont_->setMaximum(static_cast<int>(frames));
  proDLFont_->setValue(0);
  Label1_->setText("0");
  Label2_->setText(toQt(WorkerTotalText(app_.ReadLangText("FormDLF_DLI2"), frames)));
  lblRate_->clear();
  for (QWidget* control : std::initializer_list<QWidget*>{proDLFont_, lblProgressInfo_F_, Label1_, Label2_}) {
    control->show();
  }
  // btnDLFont_ is not among the controls showTransferring disables, so it stays pressable as the
  // cancel button.
  showTransferring(true);
  // The bytes are moved into the sender. The RAM flag is false while the storage stays at flash,
  // and the fast-transfer tick is read at this moment.
  sender_.start(
      {std::move(*file), StoredClass::kFonts, selectedStorage() == kStorageRam, chkFastTransfer_->isChecked()});
}

// The size fields, test text and language group are left untouched. When the test button is
// re-enabled, it stays bound to the protocol check.
void TfrmDLF::showTransferring(bool transferring) {
  for (QWidget* control :
       std::initializer_list<QWidget*>{Button2_, btnDeleteCurFont_, btnDeleteAllFont_, lvFonts_, chkFastTransfer_}) {
    control->setEnabled(!transferring);
  }
  btnTestFont_->setEnabled(!transferring && FontTestOffered(app_.printer.CurProtocolType));
}

// Sent frames drive the bar, the kilobytes sent go to the count label, and lblRate_ gets the rate
// text.
void TfrmDLF::onProgress(const TransferProgress& progress) {
  proDLFont_->setValue(static_cast<int>(progress.framesSent));
  Label1_->setText(QString::number(progress.kilobytesSent));
  lblRate_->setText(toQt(TransferRateText(app_, progress)));
}

// The progress controls stay visible with their last values, and the button gets its download
// caption back.
void TfrmDLF::onFailure(const TransferFailure& failure) {
  showTransferring(false);
  btnDLFont_->setText(toQt(app_.ReadLangText("msgDL")));
  app_.messages.ShowErrorBox(app_.ReadLangText(failure.textKey));
}

// The stored list and the capacity are applied only when the report carries them. The capacity is
// noted in the store before it is shown.
void TfrmDLF::onSuccess(const TransferSuccess& success) {
  showTransferring(false);
  if (success.storedFiles) showFonts(*success.storedFiles);
  if (success.capacity) {
    store_.noteCapacity(*success.capacity);
    showCapacity(success.capacity);
  }
  btnDLFont_->setText(toQt(app_.ReadLangText("msgDL")));
  app_.messages.ShowInfoBox(app_.ReadLangText(success.textKey));
}

}  // namespace vorn::ui
