/*
 * Lets the operator add a printer to the list or change one, with PrinterManageForm holding every
 * value and decision and this dialog only mirroring it. The constructor builds the widgets once
 * and connects them. Each non-spontaneous show then loads the captions, restarts the form and
 * repaints every control from it. A change of model or port type first copies all control values
 * into the form, lets the form react, then repaints everything from the form. OK closes the dialog
 * only when the form accepts, and EditPrinter copies the form's entry back only when the form
 * reports the list file written.
 */
#include "ui/main/printer_manage.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "models/oem_class.h"
#include "ui/common/lang_font.h"
#include "ui/common/qt_text.h"

namespace vorn::ui {

namespace {

// The button panel keeps this fixed height, and placeButtons centres the buttons vertically inside
// it.
constexpr int kButtonPanelHeight = 44;
// Gap between the buttons and the panel edges, also reused as the extra padding under the version
// memo's text lines.
constexpr int kButtonMargin = 12;
// Fixes the memo's height: with a line spacing of 16 px it is 16 * 3 + 12 = 60 px.
constexpr int kMemoLines = 3;

// Replaces the items and picks one by index with signals blocked, so repainting never runs the
// dialog's own change handlers (which would call takeValues and the form's choose methods); an
// index of -1 leaves nothing selected.
void FillCombo(QComboBox* combo, const std::vector<std::string>& items, int selected) {
  const QSignalBlocker blocker(combo);
  combo->clear();
  for (const std::string& item : items) {
    combo->addItem(toQt(item));
  }
  combo->setCurrentIndex(selected);
}

// The items with the one equal to `selected` chosen (none when absent).
void FillCombo(QComboBox* combo, const std::vector<std::string>& items, const std::string& selected) {
  // The first call's blocker ends when that call returns, so this lookup needs a blocker of its
  // own; findText gives -1 when the text is absent, leaving nothing selected.
  FillCombo(combo, items, -1);
  const QSignalBlocker blocker(combo);
  // MatchFixedString alone ignores case; with MatchCaseSensitive only an exact text matches, so
  // "com1" does not select "COM1".
  combo->setCurrentIndex(combo->findText(toQt(selected), Qt::MatchFixedString | Qt::MatchCaseSensitive));
}

}  // namespace

// form_ takes the mode, row index and stored entry; the controls stay empty until showEvent starts
// the form and showValues runs.
T_frmPrinterManage_Label::T_frmPrinterManage_Label(PrinterManageContext& context, PrinterManageMode mode,
                                                   std::size_t index, const PrinterEntry& stored, QWidget* parent)
    : QDialog(parent), context_(context), form_(context, mode, index, stored) {
  setObjectName("T_frmPrinterManage_Label");

  lblPrinterName_ = addLabel(this, "lblPrinterName");
  cmbPrinterName_ = addCombo(this, "cmbPrinterName");

  gpbPortInformation_ = new QGroupBox(this);
  gpbPortInformation_->setObjectName("gpbPortInformation");
  lblPortType_ = addLabel(gpbPortInformation_, "lblPortType");
  cmbPortType_ = addCombo(gpbPortInformation_, "cmbPortType");
  // The same portType index selects both this item and the stacked panel in showValues, so
  // kPrinterPortTypes must list the types in the order buildPortPanels adds its panels.
  for (const char* type : kPrinterPortTypes) {
    cmbPortType_->addItem(type);
  }
  auto* portLayout = new QGridLayout(gpbPortInformation_);
  portLayout->addWidget(lblPortType_, 0, 0);
  portLayout->addWidget(cmbPortType_, 0, 1);
  portLayout->addWidget(buildPortPanels(), 1, 0, 1, 2);

  lblNotes_ = addLabel(this, "lblNotes");
  edtNotes_ = new QLineEdit(this);
  edtNotes_->setObjectName("edtNotes");
  edtNotes_->setMaxLength(static_cast<int>(kMaxPrinterNotesChars));
  lblPrtVerOfTool_ = addLabel(this, "lblPrtVerOfTool");
  cmbPrtVerOfTool_ = addCombo(this, "cmbPrtVerOfTool");
  mmolPrtVerOfTool_ = new QPlainTextEdit(this);
  mmolPrtVerOfTool_->setObjectName("mmolPrtVerOfTool");
  mmolPrtVerOfTool_->setReadOnly(true);
  mmolPrtVerOfTool_->setFixedHeight(mmolPrtVerOfTool_->fontMetrics().lineSpacing() * kMemoLines + kButtonMargin);

  auto* fields = new QGridLayout;
  fields->addWidget(lblPrinterName_, 0, 0);
  fields->addWidget(cmbPrinterName_, 0, 1);
  fields->addWidget(gpbPortInformation_, 1, 0, 1, 2);
  fields->addWidget(lblNotes_, 2, 0);
  fields->addWidget(edtNotes_, 2, 1);
  fields->addWidget(lblPrtVerOfTool_, 3, 0);
  fields->addWidget(cmbPrtVerOfTool_, 3, 1);
  fields->addWidget(mmolPrtVerOfTool_, 4, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(buildButtons());

  // takeValues runs first so the operator's unsaved edits reach the form before chooseModel, and
  // the repaint afterwards shows whatever lists and values the form now holds.
  connect(cmbPrinterName_, &QComboBox::currentIndexChanged, this, [this](int model) {
    takeValues();
    form_.chooseModel(model);
    showValues();
  });
  // takeValues does not read the port type, so a new port type reaches the form only through
  // choosePortType.
  connect(cmbPortType_, &QComboBox::currentIndexChanged, this, [this](int portType) {
    takeValues();
    form_.choosePortType(portType);
    showValues();
  });
  // Only the description changes here; the other controls keep their values.
  connect(cmbPrtVerOfTool_, &QComboBox::currentIndexChanged, this, [this](int version) {
    form_.chooseVersion(version);
    mmolPrtVerOfTool_->setPlainText(toQt(form_.versionDescription));
  });
  // When form_.accept() returns false the dialog stays open with the operator's values.
  connect(btnOK_, &QPushButton::clicked, this, [this] {
    takeValues();
    if (form_.accept()) {
      accept();
    }
  });
  connect(btnClose_, &QPushButton::clicked, this, &QDialog::reject);
  // The test uses the values currently in the controls, not only those last stored in the form.
  connect(btnConnectTest_, &QPushButton::clicked, this, [this] {
    takeValues();
    form_.testConnection();
  });
}

// Non-editable, so a list's currentText is always one of its items or empty.
QComboBox* T_frmPrinterManage_Label::addCombo(QWidget* parent, const char* name) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->setEditable(false);
  return combo;
}

QLabel* T_frmPrinterManage_Label::addLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  return label;
}

QWidget* T_frmPrinterManage_Label::buildPortPanels() {
  panels_ = new QStackedWidget(gpbPortInformation_);
  // Panels enter the stack in creation order, and that order is the index showValues selects: USB
  // 0, serial 1, parallel 2, TCP/IP 3.
  const auto panel = [this](const char* name) {
    auto* made = new QWidget(panels_);
    made->setObjectName(name);
    panels_->addWidget(made);
    return made;
  };

  pnlUSB_ = panel("pnlUSB");
  lblUSB_ = addLabel(pnlUSB_, "lblUSB");
  lblUSB_->setWordWrap(true);
  (new QVBoxLayout(pnlUSB_))->addWidget(lblUSB_);

  pnlSerial_ = panel("pnlSerial");
  lblSerial_ = addLabel(pnlSerial_, "lblSerial");
  cmbSerialList_ = addCombo(pnlSerial_, "cmbSerialList");
  lblBaudrate_ = addLabel(pnlSerial_, "lblBaudrate");
  cmbBaudrate_ = addCombo(pnlSerial_, "cmbBaudrate");
  auto* serial = new QGridLayout(pnlSerial_);
  serial->addWidget(lblSerial_, 0, 0);
  serial->addWidget(cmbSerialList_, 0, 1);
  serial->addWidget(lblBaudrate_, 1, 0);
  serial->addWidget(cmbBaudrate_, 1, 1);

  pnlParallel_ = panel("pnlParallel");
  lblParallelList_ = addLabel(pnlParallel_, "lblParallelList");
  cmbParallel_ = addCombo(pnlParallel_, "cmbParallel");
  auto* parallel = new QGridLayout(pnlParallel_);
  parallel->addWidget(lblParallelList_, 0, 0);
  parallel->addWidget(cmbParallel_, 0, 1);

  pnlTCPIP_ = panel("pnlTCPIP");
  lblIPAddress_ = addLabel(pnlTCPIP_, "lblIPAddress");
  txtIPAddress_ = new QLineEdit(pnlTCPIP_);
  txtIPAddress_->setObjectName("txtIPAddress");
  auto* network = new QGridLayout(pnlTCPIP_);
  network->addWidget(lblIPAddress_, 0, 0);
  network->addWidget(txtIPAddress_, 0, 1);
  return panels_;
}

QWidget* T_frmPrinterManage_Label::buildButtons() {
  // The buttons sit on the panel without a layout; the event filter re-places them by hand
  // whenever the panel is resized.
  pnlButtons_ = new QWidget(this);
  pnlButtons_->setObjectName("pnlButtons");
  pnlButtons_->setFixedHeight(kButtonPanelHeight);
  pnlButtons_->installEventFilter(this);
  const auto button = [this](const char* name) {
    auto* made = new QPushButton(pnlButtons_);
    made->setObjectName(name);
    return made;
  };
  btnConnectTest_ = button("btnConnectTest");
  btnOK_ = button("btnOK");
  btnClose_ = button("btnClose");
  // Enter in the dialog presses OK.
  btnOK_->setDefault(true);
  return pnlButtons_;
}

void T_frmPrinterManage_Label::showEvent(QShowEvent* event) {
  // Window-system shows, such as restoring a minimised dialog, are spontaneous and skipped, so
  // they keep the operator's edits. Captions come before placeButtons because button widths follow
  // their caption text.
  if (!event->spontaneous()) {
    loadCaptions();
    form_.start();
    showValues();
    btnConnectTest_->setVisible(form_.connectionTestShown());
    placeButtons();
  }
  QDialog::showEvent(event);
}

bool T_frmPrinterManage_Label::eventFilter(QObject* watched, QEvent* event) {
  // The base filter still gets the event, so the resize is handled as usual.
  if (watched == pnlButtons_ && event->type() == QEvent::Resize) {
    placeButtons();
  }
  return QDialog::eventFilter(watched, event);
}

void T_frmPrinterManage_Label::loadCaptions() {
  App& app = context_.app;
  const auto caption = [&app](const char* key) { return toQt(app.ReadLangText(key)); };
  setWindowTitle(caption("FormPrinterManage_Caption"));
  lblPrinterName_->setText(caption("FormPrinterManage_lblPrinterName"));
  gpbPortInformation_->setTitle(caption("FormPrinterManage_gpbPortInformation"));
  lblPortType_->setText(caption("FormPrinterManage_lblPortType"));
  lblUSB_->setText(caption("FormPrinterManage_lblUSB"));
  lblSerial_->setText(caption("FormPrinterManage_lblSerial"));
  lblBaudrate_->setText(caption("FormPrinterManage_lblBaudrate"));
  lblParallelList_->setText(caption("FormPrinterManage_lblParallelList"));
  lblIPAddress_->setText(caption("FormPrinterManage_lblIPAddress"));
  btnConnectTest_->setText(caption("FormPrinterManage_btnConnectTest"));
  btnOK_->setText(caption("FormPrinterManage_btnOK"));
  lblNotes_->setText(caption("FormPrinterManage_lblNotes"));
  lblPrtVerOfTool_->setText(toQt(app.texts.text("Lang_All_00210372_11")));
  btnClose_->setText(toQt(app.texts.text("_Close")));
  // The language font is applied after all texts are set, to the dialog and its children together.
  ApplyLangFont(*this, app.texts.font());
}

// Normally the test button on the left and OK and Close on the right; with the
// test hidden, OK and Close spread evenly over the panel.
void T_frmPrinterManage_Label::placeButtons() {
  // Each button is sized to its caption's sizeHint before being positioned, which is why this must
  // follow loadCaptions.
  for (QPushButton* button : {btnConnectTest_, btnOK_, btnClose_}) {
    button->resize(button->sizeHint());
  }
  // Example: a 44 px panel and a 30 px button give top = 7.
  const int top = (pnlButtons_->height() - btnOK_->height()) / 2;
  const int width = pnlButtons_->width();
  if (!form_.connectionTestShown()) {
    const OkClosePlacement placement = SpreadOkAndClose(width, btnOK_->width(), btnClose_->width());
    btnOK_->move(placement.okLeft, top);
    btnClose_->move(placement.closeLeft, top);
    return;
  }
  // Example: width 400, OK and Close 80 px each: test at 12, Close at 400 - 12 - 80 = 308, OK at
  // 308 - 12 - 80 = 216.
  btnConnectTest_->move(kButtonMargin, top);
  btnClose_->move(width - kButtonMargin - btnClose_->width(), top);
  btnOK_->move(btnClose_->x() - kButtonMargin - btnOK_->width(), top);
}

void T_frmPrinterManage_Label::showValues() {
  FillCombo(cmbPrinterName_, form_.models, form_.model);
  {
    const QSignalBlocker blocker(cmbPortType_);
    cmbPortType_->setCurrentIndex(form_.port.portType);
  }
  // The panel follows the port type by the same index as the combo above.
  panels_->setCurrentIndex(form_.port.portType);
  // The serial, baud and parallel lists are matched by text, so a stored value missing from a list
  // leaves that list empty.
  FillCombo(cmbSerialList_, form_.serialPorts, form_.port.serialPort);
  FillCombo(cmbBaudrate_, form_.baudRates, form_.port.baudRate);
  FillCombo(cmbParallel_, form_.parallelPorts, form_.port.parallelPort);
  txtIPAddress_->setText(toQt(form_.port.address));
  edtNotes_->setText(toQt(form_.notes));
  {
    const QSignalBlocker blocker(cmbPrtVerOfTool_);
    cmbPrtVerOfTool_->clear();
    for (const auto& [id, name] : form_.versions) {
      cmbPrtVerOfTool_->addItem(toQt(name));
    }
    cmbPrtVerOfTool_->setCurrentIndex(form_.version);
  }
  mmolPrtVerOfTool_->setPlainText(toQt(form_.versionDescription));
}

void T_frmPrinterManage_Label::takeValues() {
  // The model is taken as an index and the port fields as text; the port type is left to
  // choosePortType.
  form_.model = cmbPrinterName_->currentIndex();
  form_.port.serialPort = fromQt(cmbSerialList_->currentText());
  form_.port.baudRate = fromQt(cmbBaudrate_->currentText());
  form_.port.parallelPort = fromQt(cmbParallel_->currentText());
  form_.port.address = fromQt(txtIPAddress_->text());
  form_.notes = fromQt(edtNotes_->text());
  // The version goes through chooseVersion, the same path as the version list's own handler.
  form_.chooseVersion(cmbPrtVerOfTool_->currentIndex());
}

// The result comes from the form's resultWritten, not from exec's return value; on false `entry`
// is left as it was.
bool EditPrinter(QWidget* parent, PrinterManageContext& context, PrinterManageMode mode, std::size_t index,
                 PrinterEntry& entry) {
  T_frmPrinterManage_Label dialog(context, mode, index, entry, parent);
  dialog.exec();
  if (!dialog.form().resultWritten()) {
    return false;
  }
  entry = dialog.form().entry();
  return true;
}

}  // namespace vorn::ui
