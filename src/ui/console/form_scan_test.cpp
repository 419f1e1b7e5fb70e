/*
 * Builds the scan test dialog. It checks the typed print width, starts a ScanTest to open the
 * port, then polls the test on tmrScanTest_ until the test prints or gives up. Each tick stops the
 * timer first and restarts it only for another attempt, so ticks never overlap. The scan button is
 * disabled from a successful start until the test ends, and done closes the TSPL port however the
 * dialog closes.
 */
#include "ui/console/form_scan_test.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "diag/command_console.h"
#include "ui/common/lang_font.h"
#include "ui/common/qt_text.h"

namespace vorn::ui {

namespace {

QLabel* Label(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  return label;
}

// A short field whose starting text is given as a string; the width and height start at 50 and 30.
QLineEdit* Field(const char* name, const char* value, QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(name);
  field->setText(value);
  field->setMaximumWidth(80);
  return field;
}

}  // namespace

T_frmScanTest::T_frmScanTest(App& app, QWidget* parent)
    : QDialog(parent), app_(app), test_(app.printerLib, app.printer, app.clock) {
  setObjectName("T_frmScanTest");
  setModal(true);
  buildControls();
  setTexts();
}

T_frmScanTest::~T_frmScanTest() = default;

void T_frmScanTest::buildControls() {
  auto* layout = new QVBoxLayout(this);
  gpbParameter_ = new QGroupBox(this);
  gpbParameter_->setObjectName("gpbParameter");
  auto* grid = new QGridLayout(gpbParameter_);
  lblPrintWidth_ = Label("lblPrintWidth", gpbParameter_);
  edtPrintWidth_ = Field("edtPrintWidth", "50", gpbParameter_);
  lblWidthUnit_ = Label("lblWidthUnit", gpbParameter_);
  lblPrintHeight_ = Label("lblPrintHeight", gpbParameter_);
  edtPrintHeight_ = Field("edtPrintHeight", "30", gpbParameter_);
  lblHeightUnit_ = Label("lblHeightUnit", gpbParameter_);
  grid->addWidget(lblPrintWidth_, 0, 0);
  grid->addWidget(edtPrintWidth_, 0, 1);
  grid->addWidget(lblWidthUnit_, 0, 2);
  grid->addWidget(lblPrintHeight_, 1, 0);
  grid->addWidget(edtPrintHeight_, 1, 1);
  grid->addWidget(lblHeightUnit_, 1, 2);
  layout->addWidget(gpbParameter_);

  btnScanTest_ = new QPushButton(this);
  btnScanTest_->setObjectName("btnScanTest");
  // Not auto-default, so Enter in a field does not start a test.
  btnScanTest_->setAutoDefault(false);
  layout->addWidget(btnScanTest_, 0, Qt::AlignRight);

  tmrScanTest_ = new QTimer(this);
  tmrScanTest_->setObjectName("tmrScanTest");
  // The timer repeats on its own; each tick stops it first and restarts it itself.
  tmrScanTest_->setInterval(kScanTimerMs);

  connect(btnScanTest_, &QPushButton::clicked, this, &T_frmScanTest::btnScanTestClick);
  connect(tmrScanTest_, &QTimer::timeout, this, &T_frmScanTest::tmrScanTestTimer);
}

void T_frmScanTest::setTexts() {
  const auto text = [this](const char* key) { return toQt(app_.ReadLangText(key)); };
  setWindowTitle(text("FormScanTest_Caption"));
  gpbParameter_->setTitle(text("FormScanTest_gpbParameter"));
  lblPrintWidth_->setText(text("FormScanTest_lblPrintWidth"));
  lblPrintHeight_->setText(text("FormScanTest_lblPrintHeight"));
  lblWidthUnit_->setText(text("FormScanTest_lblWidthUnit"));
  lblHeightUnit_->setText(text("FormScanTest_lblHeightUnit"));
  btnScanTest_->setText(text("FormScanTest_btnScanTest"));
  // The font is applied after the texts, so labels are sized to their final captions.
  ApplyLangFont(*this, app_.texts.font());
}

void T_frmScanTest::done(int result) {
  // The port the main window opened for its check, or a test's, ends with the window.
  tmrScanTest_->stop();
  app_.printerLib.TsplClosePort();
  QDialog::done(result);
}

void T_frmScanTest::btnScanTestClick() {
  // The width is checked before any port is opened; the height is not checked here and goes to
  // each tick as typed.
  switch (CheckScanWidth(fromQt(edtPrintWidth_->text()))) {
    case ScanWidthCheck::NotWholeNumber:
      app_.messages.ShowErrorBox(app_.ReadLangText("FormScanTest_WidthInvalid"));
      return;
    case ScanWidthCheck::TooWide: {
      QString message = toQt(app_.ReadLangText("FormScanTest_WidthTooWide"));
      // Each %s in the language text is replaced by kScanMaxWidthMm.
      app_.messages.ShowErrorBox(fromQt(message.replace("%s", QString::number(kScanMaxWidthMm))));
      return;
    }
    case ScanWidthCheck::Ok:
      break;
  }
  const int opened = test_.start();
  // The start result is stored as the last port error whether or not the port opened.
  app_.printer.LastPortError = opened;
  // PortOpened decides success, not a test against zero.
  if (!PortOpened(opened)) {
    app_.messages.ShowErrorBox(app_.texts.text("_Err_OpenPort") + ":" + std::to_string(opened));
    return;
  }
  // The button stays disabled until a tick ends the test, so a second test cannot start over the
  // first.
  btnScanTest_->setEnabled(false);
  tmrScanTest_->start();
}

void T_frmScanTest::tmrScanTestTimer() {
  // Stopping the timer before the tick keeps a new timeout from arriving while the tick runs,
  // should it pump events.
  tmrScanTest_->stop();
  // Width and height are read again on every tick, so edits made during the test reach the next
  // attempt.
  switch (test_.tick(fromQt(edtPrintWidth_->text()), fromQt(edtPrintHeight_->text()))) {
    case ScanTest::Tick::NextAttempt:
      tmrScanTest_->start();
      return;
    case ScanTest::Tick::Printed:
    case ScanTest::Tick::GaveUp:
      // Printed and GaveUp both end the test alike: the timer stays stopped and the button is
      // enabled again.
      btnScanTest_->setEnabled(true);
      return;
  }
}

}  // namespace vorn::ui
