/*
 * Builds the command test dialog and drives a CommandConsole from it. The constructor builds the
 * controls and sets the language texts; the console is created on the first showing and closed in
 * done, however the dialog ends. A send reads the current page as CR LF text and parses it as hex
 * or takes it as text into sendBuffer_. It then either sends once or starts timSend_, whose ticks
 * repeat the send until the send button is pressed again or the port fails to open. An event
 * filter on the pages and the two number fields drops keys the console's filters refuse.
 */
#include "ui/console/form_command_test.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <filesystem>

#include "diag/console_input.h"
#include "ui/common/lang_font.h"
#include "ui/common/named_widgets.h"
#include "ui/common/qt_text.h"
#include "ui/common/text_lines.h"

namespace vorn::ui {

namespace {

// How long the send tip stays visible after a send reports, in milliseconds.
constexpr int kHintTipMs = 3000;

QLabel* Label(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  return label;
}

// A single-line field that holds at most maxChars characters and starts with value. Its keys are
// checked in eventFilter once the caller installs the dialog as its filter.
QLineEdit* NumberField(const char* name, int maxChars, const char* value, QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(name);
  field->setMaxLength(maxChars);
  field->setText(value);
  field->setMaximumWidth(90);
  return field;
}

// The key a key press gives the console's filters: the character typed, or
// backspace, Enter and Delete by their codes; nothing for keys that type no
// character (arrows, shortcuts with Ctrl or Alt), which no filter drops.
std::optional<char32_t> TypedKey(const QKeyEvent& key) {
  // Any Ctrl, Alt or Meta chord gives nothing, so copy, paste and other shortcuts pass every
  // filter.
  if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return std::nullopt;
  switch (key.key()) {
    case Qt::Key_Backspace:
      return kKeyBackspace;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return kKeyEnter;
    case Qt::Key_Delete:
      return kKeyDelete;
    default:
      break;
  }
  const QString text = key.text();
  // Keys whose text is empty or not printable, such as Tab, Escape or arrows, also give nothing.
  if (text.isEmpty() || !text.at(0).isPrint()) return std::nullopt;
  // Only the first code point is kept; toUcs4 joins a surrogate pair, so a character outside the
  // basic plane arrives whole.
  return text.toUcs4().value(0);
}

}  // namespace

// console_ shares the app's printer library, printer and clock; the port itself is created only on
// the first showing.
T_frmCommandTest::T_frmCommandTest(App& app, QWidget* parent)
    : QDialog(parent), app_(app), console_(app.printerLib, app.printer, app.clock) {
  setObjectName("T_frmCommandTest");
  setModal(true);
  buildControls();
  setTexts();
}

T_frmCommandTest::~T_frmCommandTest() = default;

void T_frmCommandTest::buildControls() {
  auto* grid = new QGridLayout(this);

  tabCommandPages_ = new QTabWidget(this);
  tabCommandPages_->setObjectName("tabCommandPages");
  PopMenu_ = new QMenu(this);
  PopMenu_->setObjectName("PopMenu");
  // One tab and one editor for each slot of pages_, numbered from one: slot 0 gives tab P1 with
  // caption 1 and editor RE1.
  for (std::size_t at = 0; at < pages_.size(); ++at) {
    auto* tab = new QWidget(tabCommandPages_);
    tab->setObjectName(QString("P%1").arg(at + 1));
    auto* page = new QPlainTextEdit(tab);
    page->setObjectName(QString("RE%1").arg(at + 1));
    // With a custom policy, a right-click emits customContextMenuRequested and opens PopMenu_
    // instead of the editor's own menu.
    page->setContextMenuPolicy(Qt::CustomContextMenu);
    // The dialog filters this page's key presses, so hex mode can drop keys HexPageTakes refuses.
    page->installEventFilter(this);
    connect(page, &QPlainTextEdit::customContextMenuRequested, this,
            [this, page](const QPoint& where) { showPopMenu(page, where); });
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(page);
    tabCommandPages_->addTab(tab, QString::number(at + 1));
    pages_[at] = page;
  }
  tabCommandPages_->setMinimumSize(520, 180);
  grid->addWidget(tabCommandPages_, 0, 0, 1, 4);

  gpbDataType_ = new QGroupBox(this);
  gpbDataType_->setObjectName("gpbDataType");
  rdoChar_ = new QRadioButton(gpbDataType_);
  rdoChar_->setObjectName("rdoChar");
  rdoHex_ = new QRadioButton(gpbDataType_);
  rdoHex_->setObjectName("rdoHex");
  // Hex is checked before the toggled signals are connected, so this starting choice converts no
  // page.
  rdoHex_->setChecked(true);
  auto* types = new QHBoxLayout(gpbDataType_);
  types->addWidget(rdoChar_);
  types->addWidget(rdoHex_);
  grid->addWidget(gpbDataType_, 1, 0, 2, 1);

  chkSendAndRead_ = new QCheckBox(this);
  chkSendAndRead_->setObjectName("chkSendAndRead");
  lblReadDataLen_ = Label("lblReadDataLen", this);
  txtReadLen_ = NumberField("txtReadLen", kReadLengthMaxChars, kDefaultReadLength, this);
  // Both number fields get the dialog as their filter, so eventFilter checks their keys with
  // NumberFieldTakes in either mode.
  txtReadLen_->installEventFilter(this);
  auto* readRow = new QHBoxLayout;
  readRow->addWidget(chkSendAndRead_);
  readRow->addWidget(lblReadDataLen_);
  readRow->addWidget(txtReadLen_);
  readRow->addStretch();
  grid->addLayout(readRow, 1, 1, 1, 3);

  chkRecycle_ = new QCheckBox(this);
  chkRecycle_->setObjectName("chkRecycle");
  lblRecycleTerTime_ = Label("lblRecycleTerTime", this);
  txtSleepTime_ = NumberField("txtSleepTime", kIntervalMaxChars, kDefaultInterval, this);
  // The interval starts disabled and becomes editable only through chkRecycleClick.
  txtSleepTime_->setEnabled(false);
  txtSleepTime_->installEventFilter(this);
  Label4_ = Label("Label4", this);
  lblRecycleTimes_ = Label("lblRecycleTimes", this);
  auto* repeatRow = new QHBoxLayout;
  repeatRow->addWidget(chkRecycle_);
  repeatRow->addWidget(lblRecycleTerTime_);
  repeatRow->addWidget(txtSleepTime_);
  repeatRow->addWidget(Label4_);
  repeatRow->addWidget(lblRecycleTimes_);
  repeatRow->addStretch();
  grid->addLayout(repeatRow, 2, 1, 1, 3);

  btnLoadFile_ = Button("btnLoadFile", this);
  txtLoadFileName_ = new QLineEdit(this);
  txtLoadFileName_->setObjectName("txtLoadFileName");
  // Shows the path last given to loadFile; the operator cannot edit it.
  txtLoadFileName_->setReadOnly(true);
  btnSend_ = Button("btnSend", this);
  lblSendTip_ = Label("lblSendTip", this);
  // Hidden until a send calls back, then hidden again by timHintTip_.
  lblSendTip_->setVisible(false);
  grid->addWidget(btnLoadFile_, 3, 0);
  grid->addWidget(txtLoadFileName_, 3, 1, 1, 2);
  grid->addWidget(btnSend_, 3, 3);
  grid->addWidget(lblSendTip_, 4, 3);

  lblReadData_ = Label("lblReadData", this);
  txtReadData_ = new QPlainTextEdit(this);
  txtReadData_->setObjectName("txtReadData");
  txtReadData_->setReadOnly(true);
  txtReadData_->setMinimumHeight(110);
  grid->addWidget(lblReadData_, 4, 0, 1, 3);
  grid->addWidget(txtReadData_, 5, 0, 1, 4);

  btnReadData_ = Button("btnReadData", this);
  btnClearCurTab_ = Button("btnClearCurTab", this);
  btnClearAllTab_ = Button("btnClearAllTab", this);
  btnClose_ = Button("btnClose", this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btnReadData_);
  buttons->addWidget(btnClearCurTab_);
  buttons->addWidget(btnClearAllTab_);
  buttons->addStretch();
  buttons->addWidget(btnClose_);
  grid->addLayout(buttons, 6, 0, 1, 4);

  timSend_ = new QTimer(this);
  timSend_->setObjectName("timSend");
  timHintTip_ = new QTimer(this);
  timHintTip_->setObjectName("timHintTip");
  timHintTip_->setInterval(kHintTipMs);
  timHintTip_->setSingleShot(true);

  connect(btnSend_, &QPushButton::clicked, this, &T_frmCommandTest::btnSendClick);
  connect(btnReadData_, &QPushButton::clicked, this, &T_frmCommandTest::btnReadDataClick);
  connect(btnLoadFile_, &QPushButton::clicked, this, &T_frmCommandTest::btnLoadFileClick);
  connect(btnClearCurTab_, &QPushButton::clicked, this, &T_frmCommandTest::btnClearCurTabClick);
  connect(btnClearAllTab_, &QPushButton::clicked, this, &T_frmCommandTest::btnClearAllTabClick);
  // Close goes through reject and therefore through done, which stops the repeat and closes the
  // port.
  connect(btnClose_, &QPushButton::clicked, this, &QDialog::reject);
  // A click on the mode already chosen changes nothing.
  connect(rdoChar_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) entryModeClick(false);
  });
  connect(rdoHex_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) entryModeClick(true);
  });
  connect(chkRecycle_, &QCheckBox::clicked, this, &T_frmCommandTest::chkRecycleClick);
  connect(txtReadLen_, &QLineEdit::editingFinished, this,
          [this] { txtReadLen_->setText(toQt(ReadLengthOnExit(fromQt(txtReadLen_->text())))); });
  connect(txtSleepTime_, &QLineEdit::editingFinished, this,
          [this] { txtSleepTime_->setText(toQt(IntervalOnExit(fromQt(txtSleepTime_->text())))); });
  connect(timSend_, &QTimer::timeout, this, &T_frmCommandTest::timSendTimer);
  // The single-shot tip timer fires once per start and only hides the send tip.
  connect(timHintTip_, &QTimer::timeout, lblSendTip_, &QLabel::hide);
}

void T_frmCommandTest::setTexts() {
  // Each caption is looked up by its key through ReadLangText; the close caption comes from the
  // common texts instead.
  const auto text = [this](const char* key) { return toQt(app_.ReadLangText(key)); };
  setWindowTitle(text("FormCommandTest_Caption"));
  btnLoadFile_->setText(text("FormCommandTest_btnLoadFilee"));
  lblReadData_->setText(text("FormCommandTest_lblReadData"));
  btnReadData_->setText(text("FormCommandTest_btnReadData"));
  gpbDataType_->setTitle(text("FormCommandTest_gpbDataType"));
  rdoChar_->setText(text("FormCommandTest_rdoChar"));
  rdoHex_->setText(text("FormCommandTest_rdoHex"));
  chkRecycle_->setText(text("FormCommandTest_chkRecycle"));
  lblRecycleTerTime_->setText(text("FormCommandTest_lblRecycleTerTime"));
  chkSendAndRead_->setText(text("FormCommandTest_chkSendAndRead"));
  lblReadDataLen_->setText(text("FormCommandTest_lblReadDataLen"));
  lblSendTip_->setText(text("FormCommandTest_lblSendTip"));
  Label4_->setText(text("FormCommandTest_Label4"));
  btnClearCurTab_->setText(text("FormCommandTest_btnClearCurTab"));
  btnClearAllTab_->setText(text("FormCommandTest_btnClearAllTab"));
  btnClose_->setText(toQt(app_.texts.text("_Close")));
  btnSend_->setText(text("FormCommandTest_btnSend1"));
  // Copy and paste act by sending Ctrl+C or Ctrl+V to the widget that has focus, as sendKeyToFocus
  // builds them.
  PopMenu_->addAction(text("FormCommandTest_PopMenu_Copy"), this, [this] { sendKeyToFocus(Qt::Key_C); });
  PopMenu_->addAction(text("FormCommandTest_PopMenu_Paste"), this, [this] { sendKeyToFocus(Qt::Key_V); });
  // The font is applied after every text is set, so ApplyLangFont sizes labels to their final
  // captions.
  ApplyLangFont(*this, app_.texts.font());
}

void T_frmCommandTest::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The console is created only on the first showing; later showings skip this.
  if (shown_) return;
  shown_ = true;
  const int created = console_.create();
  // Every create result, zero included, is stored as the last port error before a nonzero one is
  // reported.
  app_.printer.LastPortError = created;
  if (created != 0) {
    app_.messages.ShowErrorBox(app_.texts.text("_Err_CreatePrinter") + ":" + std::to_string(created));
  }
}

bool T_frmCommandTest::eventFilter(QObject* watched, QEvent* event) {
  // Only key presses are filtered; every other event takes the dialog's normal handling.
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  const std::optional<char32_t> key = TypedKey(*static_cast<QKeyEvent*>(event));
  // A key with no typed character, including any Ctrl chord, always reaches the control.
  if (!key) return false;
  // Returning true drops the key: a number field refuses what NumberFieldTakes rejects, whatever
  // the mode.
  if (watched == txtReadLen_ || watched == txtSleepTime_) return !NumberFieldTakes(*key);
  // A page in hex mode refuses what HexPageTakes rejects; in text mode every key reaches the page.
  if (hexMode()) return !HexPageTakes(*key);
  return false;
}

void T_frmCommandTest::done(int result) {
  // Both timers stop and repeating_ clears before the console closes, so no tick or restart
  // follows the close.
  timSend_->stop();
  timHintTip_->stop();
  repeating_ = false;
  console_.close();
  QDialog::done(result);
}

QPlainTextEdit* T_frmCommandTest::currentPage() const {
  // currentIndex is -1 only when the widget has no tabs, and the clamp then gives page 0.
  return pages_[static_cast<std::size_t>(std::max(0, tabCommandPages_->currentIndex()))];
}

bool T_frmCommandTest::hexMode() const { return rdoHex_->isChecked(); }

std::string T_frmCommandTest::pageText() const { return fromQtLines(currentPage()->toPlainText()); }

// CR LF becomes LF for the editor, so text in pageText's form shows no stray carriage returns.
void T_frmCommandTest::setPageText(QPlainTextEdit* page, const std::string& text) {
  QString lines = toQt(text);
  page->setPlainText(lines.replace("\r\n", "\n"));
}

// Each answer is appended as one new hex line, below earlier answers.
void T_frmCommandTest::showReceived(const Bytes& bytes) { txtReadData_->appendPlainText(toQt(BytesToHex(bytes))); }

void T_frmCommandTest::showOpenError(int result) {
  // Stores the failed open result as the last port error, then shows it after the open-port error
  // text.
  app_.printer.LastPortError = result;
  app_.messages.ShowErrorBox(app_.texts.text("_Err_OpenPort") + ":" + std::to_string(result));
}

void T_frmCommandTest::btnSendClick() {
  // While a repeat runs, the send button acts as the stop button.
  if (repeating_) {
    stopRepeat();
    return;
  }
  const std::string page = pageText();
  // An empty page sends nothing and opens no port.
  if (page.empty()) return;
  // Opens the port only when it is closed; any nonzero result is a failure code.
  const int opened = console_.openIfClosed();
  if (opened != 0) {
    showOpenError(opened);
    return;
  }
  // The read length is taken once per send and kept in readLength_ for every repeat tick.
  readLength_ = ReadLengthValue(fromQt(txtReadLen_->text()));
  if (hexMode()) {
    const HexPage parsed = CreateSendByteArray(page);
    if (parsed.error) {
      // Nothing goes out after a bad item: a half-read command would reach the printer.
      app_.messages.ShowErrorBox(app_.ReadLangText("FormCommandTest_CommandError") + CommandErrorDetail(*parsed.error));
      return;
    }
    sendBuffer_ = parsed.bytes;
  } else {
    sendBuffer_ = TextPageBytes(page);
  }
  // With repeat ticked, the first send happens one interval later: the timer is started here, not
  // fired.
  if (chkRecycle_->isChecked()) {
    repeating_ = true;
    btnSend_->setText(toQt(app_.ReadLangText("FormCommandTest_btnSend2")));
    // The interval field stays locked while the repeat runs, so the timer's interval matches what
    // it shows.
    txtSleepTime_->setEnabled(false);
    timSend_->setInterval(IntervalValue(fromQt(txtSleepTime_->text())));
    timSend_->start();
    return;
  }
  // The callback, whenever the console calls it, shows the send tip and restarts the timer that
  // hides it.
  const CommandConsole::Step step = console_.sendOnce(sendBuffer_, chkSendAndRead_->isChecked(), readLength_, [this] {
    lblSendTip_->show();
    timHintTip_->start();
  });
  // Without send-and-read, the send ends here and its answer, if any, is not shown.
  if (!chkSendAndRead_->isChecked()) return;
  // When a read was asked, an empty answer is reported as a read error.
  if (step.received.empty()) {
    app_.messages.ShowErrorBox(app_.texts.text("_Err_ReadData"));
    return;
  }
  showReceived(step.received);
}

void T_frmCommandTest::stopRepeat() {
  repeating_ = false;
  btnSend_->setText(toQt(app_.ReadLangText("FormCommandTest_btnSend1")));
  timSend_->stop();
  txtSleepTime_->setEnabled(true);
  console_.close();
}

void T_frmCommandTest::timSendTimer() {
  // The tick waits for the answer through the window clock, whose event loop
  // would deliver the next tick inside this one: the timer rests meanwhile.
  timSend_->stop();
  // The callback updates the repeat count label from console_.repeatCount whenever the console
  // calls it.
  const CommandConsole::Step step = console_.repeatTick(sendBuffer_, chkSendAndRead_->isChecked(), readLength_, [this] {
    lblRecycleTimes_->setText(QString::number(console_.repeatCount()) +
                              toQt(app_.ReadLangText("FormCommandTest_lblRecycleTimes")));
  });
  // A failed open ends the repeat, closing the port, and then reports the open code.
  if (!step.opened()) {
    stopRepeat();
    showOpenError(step.openResult);
    return;
  }
  if (!step.received.empty()) showReceived(step.received);
  // The timer restarts only while repeating_ is still set, so a repeat stopped during the tick
  // stays stopped.
  if (repeating_) timSend_->start();
}

void T_frmCommandTest::btnReadDataClick() {
  // Reads with the length the field shows now, not with readLength_ kept from the last send.
  const CommandConsole::Step step = console_.read(ReadLengthValue(fromQt(txtReadLen_->text())));
  if (!step.opened()) {
    showOpenError(step.openResult);
    return;
  }
  if (!step.received.empty()) showReceived(step.received);
}

bool T_frmCommandTest::loadFile(const QString& path) {
  txtLoadFileName_->setText(path);
  const std::string file = fromQt(path);
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  // When the size cannot be read, this check is skipped and the read below reports the failure.
  if (!error && size > kMaxCommandFileBytes) {
    app_.messages.ShowErrorBox(app_.ReadLangText("FormCommandTest_FileTooBig"));
    return false;
  }
  const std::optional<Bytes> bytes = ReadFileBytes(file);
  if (!bytes) {
    // A missing file and one that exists but could not be read get different messages.
    app_.messages.ShowErrorBox(std::filesystem::exists(file) ? app_.ReadLangText("FormCommandTest_FileNotRead")
                                                             : app_.texts.text("_Err_FileNotExist"));
    return false;
  }
  // FileToPage formats the bytes for the current entry mode; no value means the file is not text.
  const std::optional<std::string> page = FileToPage(*bytes, hexMode());
  if (!page) {
    app_.messages.ShowErrorBox(app_.ReadLangText("FormCommandTest_FileNotText"));
    return false;
  }
  // Only the current page is replaced; the other pages keep their text.
  setPageText(currentPage(), *page);
  return true;
}

void T_frmCommandTest::btnLoadFileClick() {
  const QString path = QFileDialog::getOpenFileName(this);
  // A cancelled dialog gives an empty path and loads nothing; loadFile has already shown any
  // error, so its result is ignored.
  if (!path.isEmpty()) static_cast<void>(loadFile(path));
}

void T_frmCommandTest::btnClearCurTabClick() {
  // Clearing the current page also clears every answer shown.
  currentPage()->clear();
  txtReadData_->clear();
}

void T_frmCommandTest::btnClearAllTabClick() {
  for (QPlainTextEdit* page : pages_) page->clear();
  txtReadData_->clear();
}

void T_frmCommandTest::entryModeClick(bool toHex) {
  const std::string page = pageText();
  // An empty page changes nothing, whichever way the mode switches.
  if (page.empty()) return;
  if (toHex) {
    // Text to hex replaces the page from its CR LF form.
    setPageText(currentPage(), TextPageToHex(page));
    return;
  }
  // Reading back from hex uses the editor's LF text; if it does not read as text, the page is left
  // as it was while the mode still switches.
  if (const std::optional<std::string> text = HexPageToText(fromQt(currentPage()->toPlainText()))) {
    setPageText(currentPage(), *text);
  }
}

// The interval is editable only while repeat is ticked and no repeat runs.
void T_frmCommandTest::chkRecycleClick() { txtSleepTime_->setEnabled(chkRecycle_->isChecked() && !repeating_); }

// Maps the click point from page coordinates to the screen, where the popup is placed.
void T_frmCommandTest::showPopMenu(QPlainTextEdit* page, const QPoint& at) { PopMenu_->popup(page->mapToGlobal(at)); }

void T_frmCommandTest::sendKeyToFocus(int key) {
  QWidget* focused = QApplication::focusWidget();
  if (focused == nullptr) return;
  // The Ctrl modifier makes TypedKey give nothing, so eventFilter lets these keys through even in
  // hex mode.
  QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::ControlModifier);
  QApplication::sendEvent(focused, &press);
  QApplication::sendEvent(focused, &release);
}

}  // namespace vorn::ui
