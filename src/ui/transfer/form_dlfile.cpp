/*
 * Builds and runs the file-manager dialog for images, label templates and the automatic template,
 * in a plain or an Oak variant, over a key channel the dialog owns. A store bound to that channel
 * makes the printer requests. The left panel's three sections route their buttons to
 * DoActive_Bitmap, DoActive_Label and DoActive_AutoTmp, while the right side chooses, previews and
 * downloads one file. btnDLFileClick asks the store to start a download, and only the kTransfer
 * outcome hands bytes to the WorkerSender, whose reports come back through the TransferObserver
 * overrides. FormShow prepares the plain variant's print handle and the capacity before it
 * connects the combo signals, and done() stops the sender and waits for it before the store
 * closes.
 */
#include "ui/transfer/form_dlfile.h"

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
#include <QListWidget>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <initializer_list>

#include "app/printer_channel.h"
#include "app/template_preview.h"
#include "app/transfer_texts.h"
#include "params/file_name_check.h"
#include "transfer/frame.h"
#include "transfer/progress_text.h"
#include "ui/common/label_preview.h"
#include "ui/common/lang_font.h"
#include "ui/common/named_widgets.h"
#include "ui/common/qt_text.h"
#include "ui/transfer/fast_transfer.h"
#include "ui/transfer/image_preview.h"

namespace vorn::ui {

namespace {

// The print handle of the ZPL path.
constexpr const char* kZplPrintModel = "Sorrel";
// Two filter entries separated by ";;": bitmaps first, then the other image formats. Button7Click
// uses this filter only for the image kind.
constexpr const char* kImageFilter = "*.bmp (*.bmp);;*.png *.jpg *.jpeg *.gif (*.png *.jpg *.jpeg *.gif)";
// Template files are offered as .prn only.
constexpr const char* kTemplateFilter = "*.prn (*.prn)";
// Fills cmbPPL_ in this order. The current text goes into both the download request and the
// template preview job.
constexpr const char* kLanguages[] = {"ZPL", "DPL", "EPL", "TSPL"};
// Scale texts are parsed with QLocale::c(), so "1.5" reads as 1.5 even where the system locale
// writes a decimal comma.
constexpr const char* kScales[] = {"1.0", "1.5", "2.0", "2.5", "3.0"};
// How often a cancelled transfer is looked at until its sender has ended.
constexpr int kSenderEndWatchMs = 20;

// Every stored list has the same two columns, storage caption and file name, with the first column
// 80 pixels wide.
QTreeWidget* StoredList(const char* name, QWidget* parent) {
  auto* list = Named(new QTreeWidget(parent), name);
  list->setColumnCount(2);
  list->setRootIsDecorated(false);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setMinimumHeight(90);
  list->setMinimumWidth(280);
  list->header()->resizeSection(0, 80);
  return list;
}

// A section of the files panel: its caption, its list beside its buttons.
void AddSection(QVBoxLayout& panel, QLabel* caption, QWidget* list, std::initializer_list<QWidget*> buttons) {
  panel.addWidget(caption);
  auto* row = new QHBoxLayout;
  row->addWidget(list, 1);
  auto* column = new QVBoxLayout;
  for (QWidget* button : buttons) column->addWidget(button);
  // The stretch keeps the buttons at the top of their column, however tall the list grows.
  column->addStretch();
  row->addLayout(column);
  panel.addLayout(row);
}

}  // namespace

// The variant decides the object name, whether the position field exists, and what the store is
// told.
TfrmDLFile::TfrmDLFile(App& app, QWidget* parent, FileManagerVariant variant)
    : QDialog(parent), app_(app), variant_(variant), channel_(MakeKeyChannel(app)), store_(app, *channel_, variant) {
  setObjectName(variant == FileManagerVariant::kOak ? "TfrmDLFile_Oak" : "TfrmDLFile");
  setModal(true);
  buildControls();
  setTexts();
}

TfrmDLFile::~TfrmDLFile() = default;

void TfrmDLFile::buildControls() {
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(buildFilesPanel(), 1);
  auto* right = new QVBoxLayout;
  right->addWidget(buildDownloadGroup());
  // The image preview gets a callback into the store for the printer resolution rather than a
  // fixed value.
  preview_ = new ImagePreview(
      app_, [this] { return store_.askResolution(); }, this);
  right->addWidget(preview_);
  // The job is rebuilt from the current path and language each time it is asked for, so a refresh
  // follows later choices.
  templatePreview_ = new LabelPreview(
      app_,
      [this] { return TemplateFilePreviewJob(app_, fromQt(txtFilePath_->text()), fromQt(cmbPPL_->currentText())); },
      this);
  // Stays hidden until updatePreview finds a template path chosen.
  templatePreview_->hide();
  right->addWidget(templatePreview_);
  right->addStretch();
  layout->addLayout(right);

  // After a cancel, this timer polls every 20 ms. Once the sender has ended, it stops, re-enables
  // the download button and undoes showTransferring.
  senderEndWatch_ = new QTimer(this);
  senderEndWatch_->setInterval(kSenderEndWatchMs);
  connect(senderEndWatch_, &QTimer::timeout, this, [this] {
    if (sender_.running()) return;
    senderEndWatch_->stop();
    btnDLFile_->setEnabled(true);
    showTransferring(false);
  });
}

QWidget* TfrmDLFile::buildFilesPanel() {
  pnlFiles_ = Named(new QWidget(this), "pnlFiles");
  auto* panel = new QVBoxLayout(pnlFiles_);
  panel->setContentsMargins(0, 0, 0, 0);

  lblImage_File_ = Named(new QLabel(pnlFiles_), "lblImage_File");
  lvFonts_ = StoredList("lvFonts", pnlFiles_);
  btnGetAllImage_ = Button("btnGetAllImage", pnlFiles_);
  btnPrintImage_ = Button("btnPrintImage", pnlFiles_);
  btnDelCurImage_ = Button("btnDelCurImage", pnlFiles_);
  btnDelAllImage_ = Button("btnDelAllImage", pnlFiles_);
  AddSection(*panel, lblImage_File_, lvFonts_, {btnGetAllImage_, btnPrintImage_, btnDelCurImage_, btnDelAllImage_});
  // Only the Oak variant gets the position field. Otherwise both pointers stay null, which
  // setTexts and DoActive_Bitmap check.
  if (variant_ == FileManagerVariant::kOak) {
    lblPrintImagePosition_ = Named(new QLabel(pnlFiles_), "lblPrintImagePosition");
    edtPrintImagePosition_ = Named(new QLineEdit("0", pnlFiles_), "edtPrintImagePosition");
    auto* position = new QHBoxLayout;
    position->addWidget(lblPrintImagePosition_);
    position->addWidget(edtPrintImagePosition_);
    position->addStretch();
    panel->addLayout(position);
  }

  lblTemplate_File_ = Named(new QLabel(pnlFiles_), "lblTemplate_File");
  ListView1_ = StoredList("ListView1", pnlFiles_);
  btnGetAllTmp_ = Button("btnGetAllTmp", pnlFiles_);
  btnPrintTmp_ = Button("btnPrintTmp", pnlFiles_);
  btnDelCurTmp_ = Button("btnDelCurTmp", pnlFiles_);
  btnDelAllTmp_ = Button("btnDelAllTmp", pnlFiles_);
  AddSection(*panel, lblTemplate_File_, ListView1_, {btnGetAllTmp_, btnPrintTmp_, btnDelCurTmp_, btnDelAllTmp_});

  lblAutoTmp_File_ = Named(new QLabel(pnlFiles_), "lblAutoTmp_File");
  lsbAutoTmp_ = Named(new QListWidget(pnlFiles_), "lsbAutoTmp");
  lsbAutoTmp_->setMaximumHeight(60);
  lsbAutoTmp_->setMinimumWidth(280);
  btnGetAutoTmp_ = Button("btnGetAutoTmp", pnlFiles_);
  btnPrintAutoTmp_ = Button("btnPrintAutoTmp", pnlFiles_);
  btnDeleteAutoTmp_ = Button("btnDeleteAutoTmp", pnlFiles_);
  btnSwitchAutoform_ = Button("btnSwitchAutoform", pnlFiles_);
  AddSection(*panel, lblAutoTmp_File_, lsbAutoTmp_,
             {btnGetAutoTmp_, btnPrintAutoTmp_, btnDeleteAutoTmp_, btnSwitchAutoform_});

  // The template and automatic-template sections are enabled only when the store offers templates.
  // The image section starts enabled in both cases.
  const bool templates = store_.templatesOffered();
  for (QWidget* control : std::initializer_list<QWidget*>{
           lblTemplate_File_, ListView1_, btnGetAllTmp_, btnPrintTmp_, btnDelCurTmp_, btnDelAllTmp_, lblAutoTmp_File_,
           lsbAutoTmp_, btnGetAutoTmp_, btnPrintAutoTmp_, btnDeleteAutoTmp_, btnSwitchAutoform_}) {
    control->setEnabled(templates);
  }

  // Each button passes itself, and one handler per section dispatches by comparing pointers.
  for (QPushButton* button : {btnGetAllImage_, btnPrintImage_, btnDelCurImage_, btnDelAllImage_}) {
    connect(button, &QPushButton::clicked, this, [this, button] { DoActive_Bitmap(button); });
  }
  for (QPushButton* button : {btnGetAllTmp_, btnPrintTmp_, btnDelCurTmp_, btnDelAllTmp_}) {
    connect(button, &QPushButton::clicked, this, [this, button] { DoActive_Label(button); });
  }
  for (QPushButton* button : {btnGetAutoTmp_, btnPrintAutoTmp_, btnDeleteAutoTmp_, btnSwitchAutoform_}) {
    connect(button, &QPushButton::clicked, this, [this, button] { DoActive_AutoTmp(button); });
  }
  return pnlFiles_;
}

QGroupBox* TfrmDLFile::buildDownloadGroup() {
  gpbDLFiles_ = Named(new QGroupBox(this), "gpbDLFiles");
  auto* grid = new QGridLayout(gpbDLFiles_);
  int row = 0;
  lblFT_File_ = Named(new QLabel(gpbDLFiles_), "lblFT_File");
  cmbFileType_ = Named(new QComboBox(gpbDLFiles_), "cmbFileType");
  grid->addWidget(lblFT_File_, row, 0);
  grid->addWidget(cmbFileType_, row++, 1, 1, 2);
  lblImageTimes_ = Named(new QLabel(gpbDLFiles_), "lblImageTimes");
  cmbImageTimes_ = Named(new QComboBox(gpbDLFiles_), "cmbImageTimes");
  // FormShow starts on entry 0, the 1.0 scale.
  for (const char* scale : kScales) cmbImageTimes_->addItem(scale);
  grid->addWidget(lblImageTimes_, row, 0);
  grid->addWidget(cmbImageTimes_, row++, 1, 1, 2);
  lblPPL_File_ = Named(new QLabel(gpbDLFiles_), "lblPPL_File");
  cmbPPL_ = Named(new QComboBox(gpbDLFiles_), "cmbPPL");
  for (const char* language : kLanguages) cmbPPL_->addItem(language);
  grid->addWidget(lblPPL_File_, row, 0);
  grid->addWidget(cmbPPL_, row++, 1, 1, 2);
  lblFN_File_ = Named(new QLabel(gpbDLFiles_), "lblFN_File");
  txtFilePath_ = Named(new QLineEdit(gpbDLFiles_), "txtFilePath");
  txtFilePath_->setReadOnly(true);
  txtFilePath_->setMinimumWidth(260);
  Button7_ = Button("Button7", gpbDLFiles_);
  Button7_->setText("...");
  grid->addWidget(lblFN_File_, row, 0);
  grid->addWidget(txtFilePath_, row, 1);
  grid->addWidget(Button7_, row++, 2);
  Label3_ = Named(new QLabel(gpbDLFiles_), "Label3");
  // The storage entries are added in setTexts. Their index is the storage number, as fillList and
  // fileOf use it.
  ComboBox1_ = Named(new QComboBox(gpbDLFiles_), "ComboBox1");
  grid->addWidget(Label3_, row, 0);
  grid->addWidget(ComboBox1_, row++, 1, 1, 2);
  chkFastTransfer_ = MakeFastTransferBox(app_, gpbDLFiles_);
  btnDLFile_ = Button("btnDLFile", gpbDLFiles_);
  grid->addWidget(chkFastTransfer_, row, 0, 1, 2);
  grid->addWidget(btnDLFile_, row++, 2);

  ProgressBar2_ = Named(new QProgressBar(gpbDLFiles_), "ProgressBar2");
  lblProgressInfo_F_ = Named(new QLabel(gpbDLFiles_), "lblProgressInfo_F");
  Label1_ = Named(new QLabel(gpbDLFiles_), "Label1");
  Label2_ = Named(new QLabel(gpbDLFiles_), "Label2");
  lblRate_ = Named(new QLabel(gpbDLFiles_), "lblRate");
  grid->addWidget(ProgressBar2_, row++, 0, 1, 3);
  auto* progress = new QHBoxLayout;
  progress->addWidget(lblProgressInfo_F_);
  progress->addWidget(Label1_);
  progress->addWidget(Label2_);
  progress->addStretch();
  progress->addWidget(lblRate_);
  grid->addLayout(progress, row++, 0, 1, 3);
  // The progress controls start hidden. This call also clears lblRate_, which is already created
  // by this point.
  showProgressControls(false);
  lblSpace_File_ = Named(new QLabel(gpbDLFiles_), "lblSpace_File");
  grid->addWidget(lblSpace_File_, row++, 0, 1, 3);

  connect(Button7_, &QPushButton::clicked, this, &TfrmDLFile::Button7Click);
  connect(btnDLFile_, &QPushButton::clicked, this, &TfrmDLFile::btnDLFileClick);
  return gpbDLFiles_;
}

// Runs once from the constructor, after buildControls has created every control it captions.
void TfrmDLFile::setTexts() {
  const auto lang = [this](const char* key) { return toQt(app_.ReadLangText(key)); };
  setWindowTitle(lang("FormDLFile_Caption"));
  gpbDLFiles_->setTitle(lang("FormDLFile_gpbDLFiles"));
  lblImageTimes_->setText(lang("FormDLFile_lblImageTimes"));
  lblPPL_File_->setText(lang("FormDLFile_lblPPL_File"));
  lblFT_File_->setText(lang("FormDLFile_lblDFUType"));
  lblFN_File_->setText(lang("FormDLFile_lblSelectFile"));
  Label3_->setText(lang("FormDLFile_lblCarPosi"));
  // The three captions both fill cmbFileType_ and title the three sections. fileKind reads the
  // entry index as a StoredFileKind, so this order must follow that enum.
  const QString types[] = {lang("FormDLFile_cmbFileType_1"), lang("FormDLFile_cmbFileType_2"),
                           lang("FormDLFile_cmbFileType_3")};
  for (const QString& type : types) cmbFileType_->addItem(type);
  lblImage_File_->setText(types[0]);
  lblTemplate_File_->setText(types[1]);
  lblAutoTmp_File_->setText(types[2]);
  ComboBox1_->addItem(lang("FormDLFile_cmbLakeBoart1"));
  ComboBox1_->addItem(lang("FormDLFile_cmbLakeBoart2"));
  btnGetAllImage_->setText(lang("FormDLFile_btnGetAllImage"));
  btnPrintImage_->setText(lang("FormDLFile_btnPrintImage"));
  btnDelCurImage_->setText(lang("FormDLFile_btnDelCurImage"));
  btnDelAllImage_->setText(lang("FormDLFile_btnDelAllImage"));
  btnGetAllTmp_->setText(lang("FormDLFile_btnGetAllTmp"));
  btnPrintTmp_->setText(lang("FormDLFile_btnPrintTmp"));
  btnDelCurTmp_->setText(lang("FormDLFile_btnDelCurTmp"));
  btnDelAllTmp_->setText(lang("FormDLFile_btnDelAllTmp"));
  btnGetAutoTmp_->setText(lang("FormDLFile_btnGetAutoTmp"));
  btnPrintAutoTmp_->setText(lang("FormDLFile_btnPrintAutoTmp"));
  btnDeleteAutoTmp_->setText(lang("FormDLFile_btnDeleteAutoTmp"));
  btnSwitchAutoform_->setText(lang("FormDLFile_btnSwitchAutoform1"));
  lvFonts_->setHeaderLabels({lang("FormDLF_lvFontsItem0"), lang("FormDLFile_lvImagesItem1")});
  ListView1_->setHeaderLabels({lang("FormDLF_lvFontsItem0"), lang("FormDLFile_lvModulItem1")});
  lblProgressInfo_F_->setText(lang("FormDLF_ProgressInfo"));
  btnDLFile_->setText(lang("msgDL"));
  // Only the Oak variant has the position caption.
  if (lblPrintImagePosition_ != nullptr) lblPrintImagePosition_->setText(lang("FormDLFile_lblPrintImagePosition"));
  ApplyLangFont(*this, app_.texts.font());
}

void TfrmDLFile::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (shown_) return;
  shown_ = true;
  FormShow();
}

// For the plain variant a print handle is created first. A failure shows its code in the error
// box, and the show goes on.
void TfrmDLFile::FormShow() {
  if (variant_ == FileManagerVariant::kPlain) {
    const int created = app_.printerLib.EscCreatePrinter(kZplPrintModel);
    if (created != kPrtOk) {
      app_.messages.ShowErrorBox(app_.ReadLangText("_Err_CreatePrinter") + ":" + std::to_string(created));
    }
  }
  // The storage starts at flash and its capacity is read. The combos then take their first entries
  // before any of their signals is connected.
  ComboBox1_->setCurrentIndex(kStorageFlash);
  static_cast<void>(GetSpace());
  cmbImageTimes_->setCurrentIndex(0);
  cmbPPL_->setCurrentIndex(0);
  cmbFileType_->setCurrentIndex(0);
  // Called directly because its signal is not yet connected. It sets the visibility for the image
  // kind and clears the path.
  cmbFileTypeChange();
  // Connected only now, so that setting the entries above asks nothing.
  connect(cmbFileType_, &QComboBox::currentIndexChanged, this, &TfrmDLFile::cmbFileTypeChange);
  connect(cmbPPL_, &QComboBox::currentIndexChanged, this, &TfrmDLFile::cmbPPLChange);
  connect(ComboBox1_, &QComboBox::currentIndexChanged, this, &TfrmDLFile::ComboBox1Change);
  // cmbPPL_ gets two slots, the list clearing and then the preview update, which run in connection
  // order.
  connect(cmbImageTimes_, &QComboBox::currentIndexChanged, this, &TfrmDLFile::updatePreview);
  connect(cmbPPL_, &QComboBox::currentIndexChanged, this, &TfrmDLFile::updatePreview);
}

// Returns true when the capacity could be read. The callers in this dialog ignore the result.
bool TfrmDLFile::GetSpace() {
  const std::optional<StorageCapacity> capacity = store_.queryCapacity(ComboBox1_->currentIndex());
  showCapacity(capacity);
  return capacity.has_value();
}

// Unlike the font dialog, this label is never hidden, so with no capacity it keeps its old text.
void TfrmDLFile::showCapacity(const std::optional<StorageCapacity>& capacity) {
  if (!capacity) return;
  const QString separator = QLocale().groupSeparator();
  lblSpace_File_->setText(toQt(CapacityText(app_.ReadLangText("FormDLF_SpaceInfo"), *capacity, fromQt(separator))));
}

// Rebuilds the list from scratch. Column 0 takes ComboBox1_'s caption at the file's storage index,
// and column 1 takes its name.
void TfrmDLFile::fillList(QTreeWidget& list, const std::vector<StoredFile>& files) {
  list.clear();
  for (const StoredFile& file : files) {
    auto* row = new QTreeWidgetItem(&list);
    row->setText(0, ComboBox1_->itemText(file.storage));
    row->setText(1, toQt(file.name));
  }
}

StoredFile TfrmDLFile::fileOf(const QTreeWidgetItem& row) const {
  // The storage column shows the storage list's caption: RAM's, or flash's for any other entry.
  const int storage = row.text(0) == ComboBox1_->itemText(kStorageRam) ? kStorageRam : kStorageFlash;
  return StoredFile{storage, fromQt(row.text(1))};
}

// Returns every row, in list order, for the delete-all calls.
std::vector<StoredFile> TfrmDLFile::filesOf(const QTreeWidget& list) const {
  std::vector<StoredFile> files;
  for (int at = 0; at < list.topLevelItemCount(); ++at) files.push_back(fileOf(*list.topLevelItem(at)));
  return files;
}

// A current row counts only while it is also selected.
std::optional<StoredFile> TfrmDLFile::selectedFile(const QTreeWidget& list) const {
  const QTreeWidgetItem* row = list.currentItem();
  if (row == nullptr || !row->isSelected()) return std::nullopt;
  return fileOf(*row);
}

StoredFileKind TfrmDLFile::fileKind() const { return static_cast<StoredFileKind>(cmbFileType_->currentIndex()); }

// Unlike the font dialog, only the path is kept. The preview refreshes at once for the chosen
// file.
bool TfrmDLFile::chooseFile(const QString& path) {
  const std::string name = fromQt(QFileInfo(path).fileName());
  if (const auto refused = CheckStoredFileName(name, [this](std::string_view key) { return app_.ReadLangText(key); })) {
    app_.messages.ShowErrorBox(refused->text);
    return false;
  }
  txtFilePath_->setText(path);
  updatePreview();
  return true;
}

void TfrmDLFile::Button7Click() {
  // The image kind picks the image filter, and both template kinds use the .prn filter.
  const char* filter = fileKind() == StoredFileKind::kImage ? kImageFilter : kTemplateFilter;
  const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), filter);
  if (!path.isEmpty()) static_cast<void>(chooseFile(path));
}

// Switching the kind clears the chosen path, so a file picked under one kind's filter is not
// downloaded as another kind. The image preview shows only for images.
void TfrmDLFile::cmbFileTypeChange() {
  const bool image = fileKind() == StoredFileKind::kImage;
  lblPPL_File_->setVisible(!image);
  cmbPPL_->setVisible(!image);
  lblImageTimes_->setVisible(image);
  cmbImageTimes_->setVisible(image);
  preview_->setVisible(image);
  txtFilePath_->clear();
  updatePreview();
}

// A language change empties all three stored lists, and only the get buttons fill them again.
void TfrmDLFile::cmbPPLChange() {
  lvFonts_->clear();
  ListView1_->clear();
  lsbAutoTmp_->clear();
}

// A storage change re-reads the capacity and then the image list, just as a press of
// btnGetAllImage_ would.
void TfrmDLFile::ComboBox1Change() {
  static_cast<void>(GetSpace());
  DoActive_Bitmap(btnGetAllImage_);
}

// For templates, the template preview shows only once a path is chosen and refreshes only while it
// would be visible. isVisibleTo(this) lets that hold even before the dialog itself is shown. For
// images, the template preview hides and the image preview takes the path and scale.
void TfrmDLFile::updatePreview() {
  if (fileKind() != StoredFileKind::kImage) {
    templatePreview_->setVisible(!txtFilePath_->text().isEmpty());
    if (templatePreview_->isVisibleTo(this)) templatePreview_->refresh();
    return;
  }
  templatePreview_->setVisible(false);
  preview_->showImage(txtFilePath_->text(), QLocale::c().toDouble(cmbImageTimes_->currentText()));
}

void TfrmDLFile::btnDLFileClick() {
  // Checked before the cancel test, so a template with no language is refused even on a cancel
  // press.
  if (cmbPPL_->currentIndex() < 0 && fileKind() != StoredFileKind::kImage) {
    app_.messages.ShowErrorBox(app_.ReadLangText("_Err_Select_PPL"));
    return;
  }
  // The caption holds the download state: the cancel caption means a download is under way, so
  // this press cancels it.
  if (btnDLFile_->text() == toQt(app_.ReadLangText("msgCC"))) {
    cancelDownload();
    return;
  }
  FileDownloadRequest request;
  request.kind = fileKind();
  request.path = fromQt(txtFilePath_->text());
  request.language = fromQt(cmbPPL_->currentText());
  request.scale = QLocale::c().toDouble(cmbImageTimes_->currentText());
  request.storage = ComboBox1_->currentIndex();
  // Set before startDownload. kStopped and kGraphicStored set it back, while kTransfer keeps it
  // until the transfer reports or is cancelled.
  btnDLFile_->setText(toQt(app_.ReadLangText("msgCC")));
  // The store decides the path. kStopped ends here, kTransfer hands over bytes to stream, and
  // kGraphicStored arrives already stored, with the new image list and capacity.
  FileDownloadStart start = store_.startDownload(request);
  switch (start.outcome) {
    case FileDownloadStart::Outcome::kStopped:
      restoreDownloadButton();
      return;
    case FileDownloadStart::Outcome::kTransfer:
      startTransfer(std::move(start));
      return;
    case FileDownloadStart::Outcome::kGraphicStored:
      fillList(*lvFonts_, start.images);
      showCapacity(start.capacity);
      restoreDownloadButton();
      app_.messages.ShowInfoBox(app_.ReadLangText(kDownloadSuccess));
      return;
    case FileDownloadStart::Outcome::kGraphicUnconfirmed:
      // The button keeps its cancel caption until it is pressed.
      return;
  }
}

// The caption and progress controls are reset at once. If the sender is not running, as after a
// kGraphicUnconfirmed start, nothing more is needed; otherwise the button waits disabled for the
// timer.
void TfrmDLFile::cancelDownload() {
  sender_.cancel();
  restoreDownloadButton();
  showProgressControls(false);
  if (!sender_.running()) return;
  // A cancel that stops the transfer reports nothing, so the window watches
  // for the sender's end before it lets anything use the port again (one that
  // comes after the last frame lets the transfer finish and report).
  btnDLFile_->setEnabled(false);
  senderEndWatch_->start();
}

void TfrmDLFile::startTransfer(FileDownloadStart start) {
  // floor(S / 1024) + 1, also for an empty file, which the sender ends at once.
  const auto promised = static_cast<std::uint32_t>(start.data.size() / kFrameDataSize + 1);
  // A 5000-byte file gives 5000 / 1024 = 4, plus 1, so the bar's maximum is 5 frames.
  ProgressBar2_->setMaximum(static_cast<int>(promised));
  ProgressBar2_->setValue(0);
  Label1_->setText("0");
  Label2_->setText(toQt(WorkerTotalText(app_.ReadLangText("FormDLF_DLI2"), promised)));
  lblRate_->clear();
  showProgressControls(true);
  showTransferring(true);
  // Always sent as bitmaps. The RAM flag comes from the storage combo, and the fast-transfer tick
  // is read at this moment.
  sender_.start({std::move(start.data), StoredClass::kBitmaps, ComboBox1_->currentIndex() == kStorageRam,
                 chkFastTransfer_->isChecked()});
}

void TfrmDLFile::restoreDownloadButton() { btnDLFile_->setText(toQt(app_.ReadLangText("msgDL"))); }

// Hiding also clears the rate text, while lblRate_ itself stays visible.
void TfrmDLFile::showProgressControls(bool shown) {
  for (QWidget* control : std::initializer_list<QWidget*>{ProgressBar2_, lblProgressInfo_F_, Label1_, Label2_}) {
    control->setVisible(shown);
  }
  if (!shown) lblRate_->clear();
}

// While a transfer runs only the cancel press touches the port; what would
// use it waits.
void TfrmDLFile::showTransferring(bool transferring) {
  // Disabling the panel disables the lists and buttons of all three sections at once. btnDLFile_
  // stays enabled so it can cancel.
  pnlFiles_->setEnabled(!transferring);
  for (QWidget* control :
       std::initializer_list<QWidget*>{cmbFileType_, cmbImageTimes_, cmbPPL_, Button7_, ComboBox1_, chkFastTransfer_}) {
    control->setEnabled(!transferring);
  }
}

// Sent frames drive the bar, the kilobytes sent go to the count label, and lblRate_ gets the rate
// text.
void TfrmDLFile::onProgress(const TransferProgress& progress) {
  ProgressBar2_->setValue(static_cast<int>(progress.framesSent));
  Label1_->setText(QString::number(progress.kilobytesSent));
  lblRate_->setText(toQt(TransferRateText(app_, progress)));
}

// The progress controls stay visible with their last values.
void TfrmDLFile::onFailure(const TransferFailure& failure) {
  showTransferring(false);
  restoreDownloadButton();
  app_.messages.ShowErrorBox(app_.ReadLangText(failure.textKey));
}

// A success refills only the image list, since every transfer started here is sent as bitmaps.
void TfrmDLFile::onSuccess(const TransferSuccess& success) {
  showTransferring(false);
  if (success.storedFiles) fillList(*lvFonts_, *success.storedFiles);
  if (success.capacity) {
    store_.noteCapacity(*success.capacity);
    showCapacity(success.capacity);
  }
  restoreDownloadButton();
  app_.messages.ShowInfoBox(app_.ReadLangText(success.textKey));
}

// Dispatches on the pressed button, and any other pointer does nothing.
void TfrmDLFile::DoActive_Bitmap(QPushButton* sender) {
  if (sender == btnGetAllImage_) {
    if (const auto images = store_.listImages()) fillList(*lvFonts_, *images);
  } else if (sender == btnDelAllImage_) {
    if (store_.deleteImages(filesOf(*lvFonts_))) lvFonts_->clear();
  } else if (sender == btnPrintImage_) {
    // Without the Oak field, the position goes as an empty string. The selection goes as an
    // optional, so printImage also sees an empty choice.
    const std::string position = edtPrintImagePosition_ == nullptr ? "" : fromQt(edtPrintImagePosition_->text());
    store_.printImage(selectedFile(*lvFonts_), position);
  } else if (sender == btnDelCurImage_) {
    const std::optional<StoredFile> image = selectedFile(*lvFonts_);
    // imageSelected must accept the choice before *image is read, and the || stops at a refusal.
    // The row is removed only after the store has deleted the image.
    if (!store_.imageSelected(image) || !store_.deleteImages({*image})) return;
    delete lvFonts_->currentItem();
  }
}

// Listing and delete-all need no selection. Print and delete need a selected row, and without one
// the press does nothing.
void TfrmDLFile::DoActive_Label(QPushButton* sender) {
  if (sender == btnGetAllTmp_) {
    if (const auto labels = store_.listTemplates()) fillList(*ListView1_, *labels);
  } else if (sender == btnDelAllTmp_) {
    if (store_.deleteTemplates(filesOf(*ListView1_))) ListView1_->clear();
  } else if (const std::optional<StoredFile> label = selectedFile(*ListView1_)) {
    if (sender == btnPrintTmp_) {
      store_.printTemplate(*label);
    } else if (store_.deleteTemplates({*label})) {
      delete ListView1_->currentItem();
    }
  }
}

// Both switch captions are read on each press, because the on/off state lives only in
// btnSwitchAutoform_'s caption.
void TfrmDLFile::DoActive_AutoTmp(QPushButton* sender) {
  const QString switchOn = toQt(app_.ReadLangText("FormDLFile_btnSwitchAutoform1"));
  const QString switchOff = toQt(app_.ReadLangText("FormDLFile_btnSwitchAutoform2"));
  if (sender == btnGetAutoTmp_) {
    const std::optional<AutoTemplate> found = store_.readAutoTemplate();
    if (!found) return;
    lsbAutoTmp_->clear();
    // The row shows the item text, and the template's name is kept in UserRole for print and
    // delete.
    auto* item = new QListWidgetItem(toQt(found->item), lsbAutoTmp_);
    item->setData(Qt::UserRole, toQt(found->name));
    // For an automatic template, the switch is left offering to turn it off.
    btnSwitchAutoform_->setText(found->automatic ? switchOff : switchOn);
  } else if (sender == btnSwitchAutoform_) {
    // A press on the switch-on caption turns automatic printing on, and the caption is flipped
    // before the store is told.
    const bool on = btnSwitchAutoform_->text() == switchOn;
    btnSwitchAutoform_->setText(on ? switchOff : switchOn);
    store_.switchAutomatic(on);
  } else if (QListWidgetItem* item = lsbAutoTmp_->currentItem(); item != nullptr && item->isSelected()) {
    const std::string name = fromQt(item->data(Qt::UserRole).toString());
    if (sender == btnPrintAutoTmp_) {
      store_.printAutoTemplate(name);
    } else if (store_.deleteAutoTemplate(name)) {
      delete item;
    }
  }
}

// The stop, the wait through the window clock and the store's close all happen before
// QDialog::done, so the sender has ended and the ports are closed by the time the base class
// finishes the dialog.
void TfrmDLFile::done(int result) {
  sender_.stop();
  // The sender releases the port itself once it has seen the stop; the
  // ports are closed after it, never beside it.
  while (sender_.running()) app_.clock.sleepMs(kSenderEndWatchMs);
  store_.close();
  QDialog::done(result);
}

}  // namespace vorn::ui
