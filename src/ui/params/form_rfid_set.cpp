/*
 * Builds the RFID window's controls in buildControls, then FormCreate sets their captions, the
 * version field's state and the starting values. Each button hands one call to operations_, which
 * reports its outcome through the showMessage callback given in the constructor; read tag data
 * comes back through a second callback that fills the read field and, for a plain read, the log.
 * The busy_ flag shared by every handler keeps a second operation from starting while one runs.
 * channel_ is declared before operations_, so it exists when operations_ is built over it.
 */
#include "ui/params/form_rfid_set.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/printer_channel.h"
#include "ui/common/lang_font.h"
#include "ui/common/named_widgets.h"
#include "ui/common/qt_text.h"
#include "ui/params/param_widgets.h"

namespace vorn::ui {

namespace {

// The window never gets smaller than this, so every control stays in view.
constexpr int kMinimumWidth = 560;
// Together with kMinimumWidth it is applied once, at the end of buildControls.
constexpr int kMinimumHeight = 300;

QLabel* Label(const char* name, QWidget* parent) { return Named(new QLabel(parent), name); }

QLineEdit* Edit(const char* name, QWidget* parent) { return Named(new QLineEdit(parent), name); }

// Tag data arrives as bytes, each one a character.
QString BytesAsText(const std::string& data) {
  // fromLatin1 maps every byte value 0 to 255 to one character, so no byte is dropped or merged.
  return QString::fromLatin1(data.data(), static_cast<qsizetype>(data.size()));
}

}  // namespace

TfrmRfidSet::TfrmRfidSet(App& app, QWidget* parent)
    : QDialog(parent),
      app_(app),
      channel_(MakeKeyChannel(app)),
      operations_(*channel_, app.printer.PrtBasName, [this](const RfidMessage& message) { showMessage(message); }) {
  setObjectName("TfrmRfidSet");
  setModal(true);
  // Closing only hides the window; whoever created it decides when it is destroyed.
  setAttribute(Qt::WA_DeleteOnClose, false);
  // FormCreate sets texts on the widgets buildControls makes, so this order is required.
  buildControls();
  FormCreate();
}

TfrmRfidSet::~TfrmRfidSet() = default;

void TfrmRfidSet::buildControls() {
  pnlC_ = Named(new QWidget(this), "pnlC");
  // Lets eventFilter catch double-clicks on the panel, which show or hide the log.
  pnlC_->installEventFilter(this);
  auto* grid = new QGridLayout(pnlC_);

  lblRfidW_ = Label("lblRfidW", pnlC_);
  edtRfidW_ = Edit("edtRfidW", pnlC_);
  AttachKeyFilter(*edtRfidW_, KeyFilter::RfidData);
  lblRfidIpnutLen_ = Label("lblRfidIpnutLen", pnlC_);
  chkWR_ = Named(new QCheckBox(pnlC_), "chkWR");
  btnRfidW_ = Button("btnRfidW", pnlC_);
  grid->addWidget(lblRfidW_, 0, 0);
  // The write field spans columns 1 and 2; its byte count sits under it in column 1.
  grid->addWidget(edtRfidW_, 0, 1, 1, 2);
  grid->addWidget(btnRfidW_, 0, 3);
  grid->addWidget(lblRfidIpnutLen_, 1, 1);
  grid->addWidget(chkWR_, 1, 2, 1, 2);

  lblRfidRLen_ = Label("lblRfidRLen", pnlC_);
  edtRfidRLen_ = Edit("edtRfidRLen", pnlC_);
  AttachKeyFilter(*edtRfidRLen_, KeyFilter::RfidLength);
  btnRfidR_ = Button("btnRfidR", pnlC_);
  grid->addWidget(lblRfidRLen_, 2, 0);
  grid->addWidget(edtRfidRLen_, 2, 1);
  grid->addWidget(btnRfidR_, 2, 3);
  lblRfidR_ = Label("lblRfidR", pnlC_);
  edtRfidR_ = Edit("edtRfidR", pnlC_);
  grid->addWidget(lblRfidR_, 3, 0);
  grid->addWidget(edtRfidR_, 3, 1, 1, 3);

  // A level row: its caption, the value, its range and the write button.
  const auto levelRow = [&](int row, QLabel* label, QLineEdit* edit, QLabel* range, QPushButton* button) {
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(range, row, 2);
    grid->addWidget(button, row, 3);
  };
  lblTranPower_ = Label("lblTranPower", pnlC_);
  edtTranPower_ = Edit("edtTranPower", pnlC_);
  btnWTranPower_ = Button("btnWTranPower", pnlC_);
  // The range hints are fixed text, not looked up in the language files.
  levelRow(4, lblTranPower_, edtTranPower_, Named(new QLabel("0-150", pnlC_), "lblTranPowerHint"), btnWTranPower_);
  lblRssiStrength_ = Label("lblRssiStrength", pnlC_);
  edtRssiStrength_ = Edit("edtRssiStrength", pnlC_);
  btnWRssiStrength_ = Button("btnWRssiStrength", pnlC_);
  levelRow(5, lblRssiStrength_, edtRssiStrength_, Named(new QLabel("0-255", pnlC_), "lblRssiStrengthHint"),
           btnWRssiStrength_);
  lblRfidVersion_ = Label("lblRfidVersion", pnlC_);
  edtRfidVersion_ = Edit("edtRfidVersion", pnlC_);
  btnReadPara_ = Button("btnReadPara", pnlC_);
  grid->addWidget(lblRfidVersion_, 6, 0);
  grid->addWidget(edtRfidVersion_, 6, 1, 1, 2);
  grid->addWidget(btnReadPara_, 6, 3);
  btnRfidLearn_ = Button("btnRfidLearn", pnlC_);
  grid->addWidget(btnRfidLearn_, 7, 3);
  grid->setColumnStretch(1, 1);

  mmoInfo_ = Named(new QPlainTextEdit(this), "mmoInfo");
  mmoInfo_->setReadOnly(true);
  // Hidden until the panel is double-clicked.
  mmoInfo_->hide();

  pnlBottom_ = Named(new QWidget(this), "pnlBottom");
  btnClose_ = Button("btnClose", pnlBottom_);
  // The close button stays centred however the window is sized.
  auto* bottom = new QHBoxLayout(pnlBottom_);
  bottom->addStretch();
  bottom->addWidget(btnClose_);
  bottom->addStretch();

  pagecA_2_ = Named(new QTabWidget(this), "pagecA_2");
  auto* supportPage = Named(new QWidget(pagecA_2_), "tsSupport");
  txtSupport_RfidVersion_ = Edit("txtSupport_RfidVersion", supportPage);
  auto* supportLayout = new QVBoxLayout(supportPage);
  supportLayout->addWidget(txtSupport_RfidVersion_);
  supportLayout->addStretch();
  pagecA_2_->addTab(supportPage, QString());

  auto* left = new QVBoxLayout;
  left->addWidget(pnlC_);
  // The stretch gives the log all spare height when it is shown.
  left->addWidget(mmoInfo_, 1);
  left->addWidget(pnlBottom_);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 1);
  layout->addWidget(pagecA_2_);
  setMinimumSize(kMinimumWidth, kMinimumHeight);

  connect(btnRfidR_, &QPushButton::clicked, this, &TfrmRfidSet::btnRfidRClick);
  connect(btnRfidW_, &QPushButton::clicked, this, &TfrmRfidSet::btnRfidWClick);
  connect(btnReadPara_, &QPushButton::clicked, this, &TfrmRfidSet::btnReadParaClick);
  connect(btnWTranPower_, &QPushButton::clicked, this,
          [this] { writeLevel(kRfidPowerLevel, *edtTranPower_, *btnWTranPower_); });
  connect(btnWRssiStrength_, &QPushButton::clicked, this,
          [this] { writeLevel(kRfidRssiLevel, *edtRssiStrength_, *btnWRssiStrength_); });
  connect(btnRfidLearn_, &QPushButton::clicked, this, &TfrmRfidSet::btnRfidLearnClick);
  // Every edit of the data to write refreshes the byte count below it.
  connect(edtRfidW_, &QLineEdit::textChanged, this, &TfrmRfidSet::edtRfidWChange);
  connect(btnClose_, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmRfidSet::FormCreate() {
  const bool debug = app_.modes.DebugMode;
  // Outside debug mode the side page stays out of view.
  pagecA_2_->setVisible(debug);

  // Captions come from two sources: the window's own language keys and the program's common texts.
  const auto lang = [this](const char* key) { return toQt(app_.ReadLangText(key)); };
  const auto common = [this](const char* key) { return toQt(app_.texts.text(key)); };
  setWindowTitle(lang("Lang00010014"));
  lblRfidW_->setText(lang("Lang00010015"));
  chkWR_->setText(lang("Lang00010016"));
  lblRfidRLen_->setText(lang("Lang00010017"));
  lblRfidR_->setText(lang("Lang00010018"));
  lblTranPower_->setText(lang("Lang00010019"));
  lblRssiStrength_->setText(lang("Lang00010020"));
  for (QPushButton* button : {btnRfidW_, btnWTranPower_, btnWRssiStrength_}) button->setText(lang("Lang00010021"));
  for (QPushButton* button : {btnRfidR_, btnReadPara_}) button->setText(lang("Lang00010022"));
  btnClose_->setText(lang("Lang00010023"));
  btnRfidLearn_->setText(lang("Lang00010025"));
  lblRfidVersion_->setText(common("Lang_All_00210121_12"));
  pagecA_2_->setTabText(0, common("Lang_All_00210121_12"));
  ApplyLangFont(*this, app_.texts.font());

  SetEditReadOnly(*txtSupport_RfidVersion_);
  // In debug mode the note starts with the version caption and a colon.
  QString note = debug ? common("Lang_All_00210121_12") + ":" : QString();
  // Models that report a version get an editable version field; the others get it read-only and
  // empty, and readParameters leaves it so.
  if (operations_.traits().reportsVersion) {
    note += common("Lang_All_00010024_11");
    SetEditWritable(*edtRfidVersion_);
  } else {
    note += common("Lang_All_00010023_11");
    SetEditReadOnly(*edtRfidVersion_);
    edtRfidVersion_->clear();
  }
  txtSupport_RfidVersion_->setText(note);

  edtRfidRLen_->setText(toQt(std::string(kRfidDefaultReadLength)));
  edtRfidW_->setMaxLength(kRfidWriteCapacity);
  // The debug sample saves typing while testing.
  if (debug) edtRfidW_->setText(toQt(std::string(kRfidDebugSample)));
  // The byte count stays empty until the first edit.
  lblRfidIpnutLen_->clear();
  btnRfidR_->setFocus();
}

// A double-click on the panel is consumed here; every other event goes on to QDialog.
bool TfrmRfidSet::eventFilter(QObject* watched, QEvent* event) {
  if (watched == pnlC_ && event->type() == QEvent::MouseButtonDblClick) {
    pnlCDblClick();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// The operation runs synchronously; the window and its button are re-enabled and the cursors
// restored in the reverse of the order they were set.
void TfrmRfidSet::runTagOperation(QPushButton& button, const std::function<void()>& operation) {
  if (busy_) return;
  busy_ = true;
  button.setCursor(Qt::WaitCursor);
  setCursor(Qt::WaitCursor);
  button.setEnabled(false);
  setEnabled(false);
  operation();
  setEnabled(true);
  button.setEnabled(true);
  button.unsetCursor();
  unsetCursor();
  busy_ = false;
}

void TfrmRfidSet::btnRfidRClick() {
  // Cleared first, so a bad length leaves the field empty.
  edtRfidR_->clear();
  const std::string length = fromQt(edtRfidRLen_->text());
  if (!CheckRfidReadLength(length)) {
    showBadReadLength();
    return;
  }
  // Capturing length by reference holds because the operation finishes inside runTagOperation.
  runTagOperation(*btnRfidR_, [this, &length] {
    // The data is shown and logged as it arrives, before its message.
    static_cast<void>(operations_.readTag(length, [this](const std::string& read) {
      showTagData(read);
      addLogLine(read);
    }));
  });
}

void TfrmRfidSet::btnRfidWClick() {
  // toLatin1 turns each character into one byte; a character outside Latin-1 becomes '?'.
  const std::string tagData = edtRfidW_->text().toLatin1().toStdString();
  // Without the check box the data is only written: no read length is needed or checked.
  if (!chkWR_->isChecked()) {
    // The byte count is refreshed and painted now, before the window is disabled for the write.
    edtRfidWChange();
    lblRfidIpnutLen_->repaint();
    runTagOperation(*btnRfidW_, [this, &tagData] { operations_.writeTag(tagData); });
    return;
  }
  // Write-and-verify reads the tag back, so it needs a valid read length first.
  const std::string length = fromQt(edtRfidRLen_->text());
  if (!CheckRfidReadLength(length)) {
    showBadReadLength();
    return;
  }
  edtRfidR_->clear();
  edtRfidWChange();
  lblRfidIpnutLen_->repaint();
  runTagOperation(*btnRfidW_, [this, &tagData, &length] {
    static_cast<void>(
        operations_.writeAndVerifyTag(length, tagData, [this](const std::string& read) { showTagData(read); }));
  });
}

// Only this button is disabled, not the window; the repaint shows it disabled before the blocking
// read starts.
void TfrmRfidSet::btnReadParaClick() {
  if (busy_) return;
  busy_ = true;
  btnReadPara_->setEnabled(false);
  btnReadPara_->repaint();
  const RfidParameters read = operations_.readParameters();
  edtTranPower_->setText(toQt(read.power));
  edtRssiStrength_->setText(toQt(read.rssi));
  // A missing version leaves the field as it is.
  if (read.version) edtRfidVersion_->setText(toQt(*read.version));
  btnReadPara_->setEnabled(true);
  busy_ = false;
}

// The range is checked before busy_ is taken, so a bad value only shows the message; for a level
// with low 0 and high 150, "200" shows the range key filled with "0" and "150".
void TfrmRfidSet::writeLevel(const RfidLevel& level, QLineEdit& edit, QPushButton& button) {
  if (busy_) return;
  const std::string text = fromQt(edit.text());
  if (!CheckRfidLevel(text, level.low, level.high)) {
    showMessage({false, level.rangeKey, {std::to_string(level.low), std::to_string(level.high)}});
    return;
  }
  busy_ = true;
  button.setEnabled(false);
  button.repaint();
  operations_.writeLevel(level, text);
  button.setEnabled(true);
  busy_ = false;
}

void TfrmRfidSet::btnRfidLearnClick() {
  // Guarded by busy_ like the other handlers, though no control is disabled while it runs.
  if (busy_) return;
  busy_ = true;
  operations_.calibrate();
  busy_ = false;
}

void TfrmRfidSet::edtRfidWChange() {
  // No byte count for the current length leaves the label empty.
  const auto bytes = RfidInputBytes(static_cast<std::size_t>(edtRfidW_->text().size()));
  lblRfidIpnutLen_->setText(bytes ? toQt(FillRfidMessage(app_.ReadLangText(kRfidInputLength), {std::to_string(*bytes)}))
                                  : QString());
}

void TfrmRfidSet::pnlCDblClick() { mmoInfo_->setVisible(!mmoInfo_->isVisible()); }

void TfrmRfidSet::showMessage(const RfidMessage& message) {
  // The message's key is looked up in the window's language texts and filled with its values.
  const std::string text = FillRfidMessage(app_.ReadLangText(message.key), message.values);
  if (message.isError) {
    app_.messages.ShowErrorBox(text);
  } else {
    app_.messages.ShowInfoBox(text);
  }
}

// The message is filled with the largest read length allowed.
void TfrmRfidSet::showBadReadLength() { showMessage({true, kRfidBadReadLength, {std::to_string(kRfidMaxReadLength)}}); }

void TfrmRfidSet::showTagData(const std::string& tag) { edtRfidR_->setText(BytesAsText(tag)); }

// The log keeps every read; the memo is rewritten with the whole of it each time.
void TfrmRfidSet::addLogLine(const std::string& tag) {
  log_.add(tag);
  mmoInfo_->setPlainText(BytesAsText(log_.text()));
}

}  // namespace vorn::ui
