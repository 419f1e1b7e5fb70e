/*
 * Builds the program's main window and drives what happens when a printer is chosen. The printer
 * list on the left fills entries_, and the view shows one row per entry. A mouse or key release on
 * the list runs runSelection. That method keeps rememberedRow_, asks selection_ for a
 * SelectionView, and showSelection copies the result into the option fields and the grid of
 * function buttons. A stacked area on the right switches between that grid and the rows of system
 * options. Every action first calls prepareAction with the remembered row. The actions that talk
 * to the printer then start a quick action on a fresh key channel. firstShow runs once, on the
 * first show, and loads the model names, captions and list before it selects the first row.
 */
#include "ui/main/form_main_label.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <array>
#include <utility>

#include "app/connection_check.h"
#include "app/function_grid.h"
#include "app/language_change.h"
#include "app/main_window_start.h"
#include "app/parameter_dispatch.h"
#include "app/printer_channel.h"
#include "app/printer_list_actions.h"
#include "app/printer_manage.h"
#include "app/quick_action.h"
#include "app/startup.h"
#include "app/test_dialogs.h"
#include "demo/demo_mode.h"
#include "models/option_lists.h"
#include "models/type_list.h"
#include "ui/common/lang_font.h"
#include "ui/common/qt_text.h"
#include "ui/console/form_command_test.h"
#include "ui/console/form_scan_test.h"
#include "ui/firmware/firmware_button.h"
#include "ui/info/form_printer_information.h"
#include "ui/info/form_printer_status.h"
#include "ui/main/printer_manage.h"
#include "ui/params/form_advanced_settings.h"
#include "ui/params/form_rfid_set.h"
#include "ui/params/param_widgets.h"
#include "ui/params/parameter_dialogs.h"
#include "ui/print/print_text_form.h"
#include "ui/print/print_text_label.h"
#include "ui/transfer/form_dlf.h"
#include "ui/transfer/form_dlfile.h"
#include "ui/transfer/form_dluf.h"

namespace vorn::ui {

namespace {

// Name, port type, port string, notes and version of each printer-list line.
constexpr int kPrinterListColumns = 5;
// Only the first four columns get a width here, because the loop below stops at the size of this
// array; the version column keeps the view's default width.
constexpr int kColumnWidths[] = {120, 40, 140, 140};
// firstShow widens the name column to this when a real marker exists.
constexpr int kRealMarkerNameWidth = 300;

// The window's width; its height follows the rows of function buttons.
constexpr int kWindowWidth = 960;

// These are the stack indices of the two pages, and they match the order in which the constructor
// adds them: the function page first, then the system options.
constexpr int kFunctionPage = 0;
constexpr int kSystemOptionsPage = 1;

// The system option rows: labels at the left edge, controls beside them.
constexpr int kOptionLabelLeft = 8;
// Every option control starts at x 170 and is 230 wide, so the control column ends at 400; the
// info memo and the protocol button below are placed from these two numbers.
constexpr int kOptionControlLeft = 170;
constexpr int kOptionControlWidth = 230;
constexpr int kOptionTop = 8;

// The function buttons in their grid order, with the catalogue key of each caption.
constexpr std::array<std::pair<const char*, const char*>, 16> kFunctionButtons = {{
    {"btnPrinterInformation", "FormMain_Label_btnPrinterInformation"},
    {"btnPrintText", "FormMain_Label_btnPrintText"},
    {"btnPrintConfigInfo", "FormMain_Label_btnPrintConfigInfo"},
    {"btnStartLearn", "FormMain_Label_btnStartLearn"},
    {"btnFrontLearn", "FormMain_Label_btnFrontLearn"},
    {"btnParameterSetting", "FormMain_Label_btnParameterSetting"},
    {"btnFactorySetting", "FormMain_Label_btnFactorySetting"},
    {"Button2", "FormMain_Label_btnDLFile"},
    {"btnModelTest", "FormMain_Label_btnModelTest"},
    {"Button3", "FormMain_Label_btnDLUF"},
    {"Button1", "FormMain_Label_btnDLF"},
    {"btnCommandTest", "FormMain_Label_btnCommandTest"},
    {"Button4", "FormMain_Label_btnPrinterStatus"},
    {"btnScanTest", "FormMain_Label_btnScanTest"},
    {"btnAdvancedSettings", "FormMain_Label_btnAdvancedSettings"},
    {"btnRfidSet", "FormMain_Label_btnRfidSet"},
}};

// Sets the object name and makes the edit read-only both through Qt and through SetEditReadOnly.
QLineEdit* ReadOnlyEdit(const char* name, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setReadOnly(true);
  SetEditReadOnly(*edit);
  return edit;
}

QLabel* NamedLabel(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  return label;
}

}  // namespace

// The order of steps matters. The function page creates functionButtons_ before
// arrangeFunctionButtons({}) reads its front() for a height. OnMainWindowCreated runs last, when
// every widget exists. selection_ is built with the result of AttachedDevicesCheck.
T_frmMain_Label::T_frmMain_Label(App& app, const std::vector<std::string>& arguments, QWidget* parent)
    : QWidget(parent), app_(app), arguments_(arguments), selection_(app, AttachedDevicesCheck(app)) {
  setObjectName("T_frmMain_Label");

  sbtnFunction_ = new QToolButton(this);
  sbtnFunction_->setObjectName("sbtnFunction");
  sbtnSysPara_ = new QToolButton(this);
  sbtnSysPara_->setObjectName("sbtnSysPara");
  // With auto-exclusive set, checking one of the two page buttons unchecks the other; showPage
  // also sets both states, so programmatic page changes keep them in step.
  for (QToolButton* pageButton : {sbtnFunction_, sbtnSysPara_}) {
    pageButton->setAutoRaise(true);
    pageButton->setCheckable(true);
    pageButton->setAutoExclusive(true);
  }
  connect(sbtnFunction_, &QToolButton::clicked, this, [this] { showPage(kFunctionPage); });
  connect(sbtnSysPara_, &QToolButton::clicked, this, [this] { showPage(kSystemOptionsPage); });

  pages_ = new QStackedWidget(this);
  pages_->addWidget(buildFunctionPage());
  pages_->addWidget(buildSystemOptionsPage());

  btnDFU_ = addButton("btnDFU", this);
  btnDFU2_ = addButton("btnDFU2", this);
  btnMore_ = addButton("btnMore", this);
  btnMore_->setText("+");
  // The "+" button stays hidden until a SelectionView asks for it; its menu holds a single test
  // entry.
  btnMore_->hide();
  menuTest_ = new QMenu("Test", this);
  menuTest_->setObjectName("menuTest");
  menuTest_->addAction("GetPrtBasName", this, &T_frmMain_Label::showPrtBasName);
  // The menu opens 10 pixels below the cursor.
  connect(btnMore_, &QPushButton::clicked, this, [this] { menuTest_->popup(QCursor::pos() + QPoint(0, 10)); });
  btnQuit_ = addButton("btnQuit", this);
  // Both firmware buttons act only when prepareAction accepts the remembered printer.
  connect(btnDFU_, &QPushButton::clicked, this, [this] {
    if (prepareAction()) RunFirmwareButton(app_, this);
  });
  connect(btnDFU2_, &QPushButton::clicked, this, [this] {
    if (prepareAction()) ShowPacketUpdater(app_, this);
  });
  connect(btnQuit_, &QPushButton::clicked, this, &QWidget::close);

  auto* pageButtons = new QHBoxLayout;
  pageButtons->addWidget(sbtnFunction_);
  pageButtons->addWidget(sbtnSysPara_);
  pageButtons->addStretch();
  auto* rightSide = new QVBoxLayout;
  rightSide->addLayout(pageButtons);
  rightSide->addWidget(pages_, 1);

  auto* top = new QHBoxLayout;
  // The printer side gets three parts of the width and the pages get two.
  top->addWidget(buildPrinterSide(), 3);
  top->addLayout(rightSide, 2);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(btnDFU_);
  bottom->addWidget(btnDFU2_);
  bottom->addWidget(btnMore_);
  bottom->addStretch();
  bottom->addWidget(btnQuit_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addLayout(bottom);
  // Only the width is set here. fitFunctionPage sets the height each time the visible function
  // buttons change.
  resize(kWindowWidth, height());
  showPage(kFunctionPage);
  // No printer is selected yet: no function buttons.
  arrangeFunctionButtons({});

  // The app is told the window exists only after all of its widgets are built.
  OnMainWindowCreated(app_, arguments_);
}

// The app is told when the window goes away, matching the call at the end of the constructor.
T_frmMain_Label::~T_frmMain_Label() { OnMainWindowDestroyed(app_); }

QPushButton* T_frmMain_Label::addButton(const char* name, QWidget* parent) {
  auto* button = new QPushButton(parent);
  button->setObjectName(name);
  return button;
}

QWidget* T_frmMain_Label::buildPrinterSide() {
  auto* side = new QWidget(this);
  lblPrinterList_ = NamedLabel("lblPrinterList", side);
  lvPrinterList_ = new QTreeWidget(side);
  lvPrinterList_->setObjectName("lvPrinterList");
  lvPrinterList_->setColumnCount(kPrinterListColumns);
  lvPrinterList_->setHeaderHidden(true);
  lvPrinterList_->setRootIsDecorated(false);
  lvPrinterList_->setSelectionMode(QAbstractItemView::SingleSelection);
  lvPrinterList_->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvPrinterList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The item colours are fixed, and a selected row shows white on navy whatever the platform
  // style.
  lvPrinterList_->setStyleSheet(
      "QTreeWidget::item { color: black; background: white; }"
      "QTreeWidget::item:selected { color: white; background: navy; }");
  for (int column = 0; column < static_cast<int>(std::size(kColumnWidths)); ++column) {
    lvPrinterList_->setColumnWidth(column, kColumnWidths[column]);
  }
  // A click or a released key runs the selection, even on the empty area.
  lvPrinterList_->viewport()->installEventFilter(this);
  // Mouse releases reach the viewport, while key releases reach the view itself, so the filter is
  // installed on both to catch each kind.
  lvPrinterList_->installEventFilter(this);
  // A click on the empty area clears the view's selection: the printer
  // selected before stays selected.
  connect(lvPrinterList_, &QTreeWidget::itemSelectionChanged, this, [this] {
    if (lvPrinterList_->selectedItems().isEmpty()) {
      // topLevelItem returns null for an index outside the list, so nothing is reselected when no
      // valid row is remembered.
      if (QTreeWidgetItem* remembered = lvPrinterList_->topLevelItem(rememberedRow_)) remembered->setSelected(true);
    }
  });

  btnAddPrinter_ = addButton("btnAddPrinter", side);
  btnModifyPrinter_ = addButton("btnModifyPrinter", side);
  btnDeletePrinter_ = addButton("btnDeletePrinter", side);
  btnConnectTest_ = addButton("btnConnectTest", side);
  // The delete button starts disabled; loadPrinterList enables it according to CanDeletePrinter
  // and the number of entries.
  btnDeletePrinter_->setEnabled(false);
  connect(btnAddPrinter_, &QPushButton::clicked, this, &T_frmMain_Label::addPrinter);
  connect(btnModifyPrinter_, &QPushButton::clicked, this, &T_frmMain_Label::modifyPrinter);
  connect(btnDeletePrinter_, &QPushButton::clicked, this, &T_frmMain_Label::deletePrinter);
  connect(btnConnectTest_, &QPushButton::clicked, this, &T_frmMain_Label::connectionTest);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {btnAddPrinter_, btnModifyPrinter_, btnDeletePrinter_, btnConnectTest_}) {
    buttons->addWidget(button);
  }
  auto* layout = new QVBoxLayout(side);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(lblPrinterList_);
  layout->addWidget(lvPrinterList_, 1);
  layout->addLayout(buttons);
  return side;
}

// Creates the buttons in the order of kFunctionButtons, so functionButtons_[i] matches
// kFunctionButtons[i]; loadCaptions depends on that. No button is placed in the grid here;
// arrangeFunctionButtons does that.
QWidget* T_frmMain_Label::buildFunctionPage() {
  gpbFunction_ = new QGroupBox(this);
  gpbFunction_->setObjectName("gpbFunction");
  functionGrid_ = new QGridLayout(gpbFunction_);
  // Rows are one button height and 19 pixels apart.
  functionGrid_->setVerticalSpacing(19);
  functionGrid_->setAlignment(Qt::AlignTop);
  for (const auto& [name, captionKey] : kFunctionButtons) {
    functionButtons_.push_back(addButton(name, gpbFunction_));
  }
  connectFunctionButtons();
  return gpbFunction_;
}

// Handlers are chosen by object name, top to bottom. The names tested before QuickCommandOf keep
// their own handlers. After that, any name QuickCommandOf recognises runs that quick command. The
// names after it are reached only when QuickCommandOf returns nothing, and a name matched nowhere
// gets the not-available message.
void T_frmMain_Label::connectFunctionButtons() {
  for (QPushButton* button : functionButtons_) {
    const QString name = button->objectName();
    if (name == "btnParameterSetting") {
      connect(button, &QPushButton::clicked, this, &T_frmMain_Label::parameterSetting);
    } else if (name == "btnAdvancedSettings") {
      connect(button, &QPushButton::clicked, this, &T_frmMain_Label::advancedSettings);
    } else if (name == "Button1") {
      connect(button, &QPushButton::clicked, this, [this] { openTransferDialog<TfrmDLUF>(); });
    } else if (name == "Button3") {
      connect(button, &QPushButton::clicked, this, [this] { openTransferDialog<TfrmDLF>(); });
    } else if (name == "Button2") {
      // The variant is passed as a callable, so openTransferDialog reads it only after the quick
      // action has started.
      connect(button, &QPushButton::clicked, this,
              [this] { openTransferDialog<TfrmDLFile>([this] { return FileManagerVariantOf(app_); }); });
    } else if (const std::optional<QuickCommand> command = QuickCommandOf(fromQt(name))) {
      // The command is copied into the lambda, so each press runs the one found when the buttons
      // were connected.
      connect(button, &QPushButton::clicked, this, [this, quick = *command] { quickCommand(quick); });
    } else if (name == "btnPrintText") {
      connect(button, &QPushButton::clicked, this, &T_frmMain_Label::printText);
    } else if (name == "btnCommandTest") {
      connect(button, &QPushButton::clicked, this, [this] {
        if (!prepareAction()) return;
        T_frmCommandTest dialog(app_, this);
        dialog.exec();
        // This runs after the dialog closes, whatever was done in it.
        RecreatePrinterAfterCommandTest(app_);
      });
    } else if (name == "btnScanTest") {
      connect(button, &QPushButton::clicked, this, [this] {
        // The scan test opens only when the selection is accepted and the port opens; if either
        // fails, nothing is shown.
        if (!prepareAction() || !OpenPortForScanTest(app_)) return;
        T_frmScanTest dialog(app_, this);
        dialog.exec();
      });
    } else if (name == "btnPrinterInformation") {
      connect(button, &QPushButton::clicked, this, &T_frmMain_Label::printerInformation);
    } else if (name == "Button4") {
      // The printer-status dialog opens without the action preparation.
      connect(button, &QPushButton::clicked, this, [this] {
        T_frmPrinterStatus dialog(app_, this);
        dialog.exec();
      });
    } else if (name == "btnRfidSet") {
      connect(button, &QPushButton::clicked, this, [this] {
        if (!prepareAction()) return;
        TfrmRfidSet dialog(app_, this);
        dialog.exec();
      });
    } else {
      // Any button not matched above still goes through prepareAction before the not-available
      // message appears.
      connect(button, &QPushButton::clicked, this, [this] { functionNotAvailable(); });
    }
  }
}

// The row's height grows to the tallest size-hint height among its controls. Rows keep the order
// in which they are added, and arrangeSystemOptionRows pairs that order with the flags from
// SystemOptionRowsShown by index.
void T_frmMain_Label::addOptionRow(const std::string& name, std::initializer_list<QWidget*> controls) {
  auto row = std::make_unique<TObj_Ult_PrtPara>(name, 0);
  for (QWidget* control : controls) {
    row->AddControl(RowControl(*control));
    row->RowHeight = std::max(row->RowHeight, control->sizeHint().height());
  }
  optionRows_.AddRow(std::move(row));
}

// Every widget is placed at y 0 with its final x and width. The y positions come later from
// ArrangeRowWidgets, which works through the rows added at the end of this method.
QWidget* T_frmMain_Label::buildSystemOptionsPage() {
  sboxSysPara_ = new QScrollArea(this);
  sboxSysPara_->setObjectName("sboxSysPara");
  sboxSysPara_->setWidgetResizable(true);
  optionsPanel_ = new QWidget(sboxSysPara_);
  QWidget* panel = optionsPanel_;

  lblPrtBasName_ = NamedLabel("lblPrtBasName", panel);
  edtPrtBasName_ = ReadOnlyEdit("edtPrtBasName", panel);
  mmoInfo_ = new QTextEdit(panel);
  mmoInfo_->setObjectName("mmoInfo");
  mmoInfo_->setReadOnly(true);
  edtInfo_PrtName_ = ReadOnlyEdit("edtInfo_PrtName", panel);
  lblToolLang_ = NamedLabel("lblToolLang", panel);
  cmbToolLang_ = new QComboBox(panel);
  cmbToolLang_->setObjectName("cmbToolLang");
  lblLangID_ = NamedLabel("lblLangID", panel);
  txtLangID_ = ReadOnlyEdit("txtLangID", panel);
  edtInfo_PrtVpid_ = ReadOnlyEdit("edtInfo_PrtVpid", panel);
  txtPrtVpidS_ = ReadOnlyEdit("txtPrtVpidS", panel);
  txtPrtVpidTemp_ = new QLineEdit(panel);
  txtPrtVpidTemp_->setObjectName("txtPrtVpidTemp");
  btnVpidMg_ = addButton("btnVpidMg", panel);
  btnVpidMg_->setText("VPID");
  lblMap_ = NamedLabel("lblMap", panel);
  txtMap_ = ReadOnlyEdit("txtMap", panel);
  lblProtocolType_ = NamedLabel("lblProtocolType", panel);
  txtProtocolType_ = ReadOnlyEdit("txtProtocolType", panel);
  btnGetProtocolType_ = addButton("btnGetProtocolType", panel);
  btnGetProtocolType_->setText("...");
  pnlToolLang_ = new QWidget(panel);
  pnlToolLang_->setObjectName("pnlToolLang");
  btnSetToolLangOrOther_ = addButton("btnSetToolLangOrOther", pnlToolLang_);
  btnGetToolLangOrOther_ = addButton("btnGetToolLangOrOther", pnlToolLang_);
  auto* panelLayout = new QHBoxLayout(pnlToolLang_);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  panelLayout->addWidget(btnSetToolLangOrOther_);
  panelLayout->addWidget(btnGetToolLangOrOther_);
  panelLayout->addStretch();
  connect(btnSetToolLangOrOther_, &QPushButton::clicked, this, &T_frmMain_Label::storeToolLanguage);
  connect(btnGetToolLangOrOther_, &QPushButton::clicked, this, &T_frmMain_Label::readBackToolLanguage);
  connect(btnGetProtocolType_, &QPushButton::clicked, this, &T_frmMain_Label::redetectProtocolType);
  // The VPID button and the protocol "..." button both run the same protocol re-detection.
  connect(btnVpidMg_, &QPushButton::clicked, this, &T_frmMain_Label::redetectProtocolType);

  for (QLabel* label : {lblPrtBasName_, lblToolLang_, lblLangID_, lblMap_, lblProtocolType_}) {
    label->move(kOptionLabelLeft, 0);
  }
  for (QWidget* control : std::initializer_list<QWidget*>{edtPrtBasName_, mmoInfo_, edtInfo_PrtName_, cmbToolLang_,
                                                          txtLangID_, edtInfo_PrtVpid_, txtPrtVpidS_, txtPrtVpidTemp_,
                                                          btnVpidMg_, txtMap_, txtProtocolType_}) {
    control->setGeometry(kOptionControlLeft, 0, kOptionControlWidth, control->sizeHint().height());
  }
  // The info memo spans both columns, from x 8 to x 400: 400 − 8 gives a width of 392, at a fixed
  // 80 pixels high.
  mmoInfo_->setGeometry(kOptionLabelLeft, 0, kOptionControlLeft + kOptionControlWidth - kOptionLabelLeft, 80);
  // The "..." button sits 6 pixels right of the control column, at 170 + 230 + 6 = 406, and is 32
  // wide.
  btnGetProtocolType_->setGeometry(kOptionControlLeft + kOptionControlWidth + 6, 0, 32,
                                   btnGetProtocolType_->sizeHint().height());
  pnlToolLang_->setGeometry(kOptionControlLeft, 0, kOptionControlWidth, pnlToolLang_->sizeHint().height());

  addOptionRow("PRTBASNAME", {lblPrtBasName_, edtPrtBasName_});
  addOptionRow("mmoInfo", {mmoInfo_});
  addOptionRow("PrtName", {edtInfo_PrtName_});
  addOptionRow("ToolLang", {lblToolLang_, cmbToolLang_});
  addOptionRow("ToolLangID", {lblLangID_, txtLangID_});
  addOptionRow("PrtVpid", {edtInfo_PrtVpid_});
  addOptionRow("PrtVpidS", {txtPrtVpidS_});
  addOptionRow("PrtVpidTemp", {txtPrtVpidTemp_});
  addOptionRow("VpidMg", {btnVpidMg_});
  addOptionRow("MAP", {lblMap_, txtMap_});
  addOptionRow("ProtocolType", {lblProtocolType_, txtProtocolType_, btnGetProtocolType_});
  addOptionRow("ToolLangButtons", {pnlToolLang_});

  // The panel is handed to the scroll area only after all its children and rows exist; a resizable
  // widget lets the panel take the area's width.
  sboxSysPara_->setWidget(panel);
  return sboxSysPara_;
}

void T_frmMain_Label::arrangeSystemOptionRows() {
  // The loop writes one flag per row by index, so it needs at least kSystemOptionRowCount rows in
  // optionRows_.
  const std::array<bool, kSystemOptionRowCount> shown = SystemOptionRowsShown(app_);
  for (std::size_t i = 0; i < shown.size(); ++i) optionRows_.Rows()[i]->RowVisible = shown[i];
  const int bottom =
      ArrangeRowWidgets(optionRows_, kOptionTop, [this](const std::string& text) { app_.log.DebugLog(text); });
  // ArrangeRowWidgets returns the bottom of the last row it laid out. Using that as the panel's
  // minimum height lets the scroll area scroll when the rows are taller than its viewport.
  optionsPanel_->setMinimumHeight(bottom);
}

void T_frmMain_Label::showPage(int page) {
  pages_->setCurrentIndex(page);
  sbtnFunction_->setChecked(page == kFunctionPage);
  sbtnSysPara_->setChecked(page == kSystemOptionsPage);
}

void T_frmMain_Label::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shown_) {
    return;
  }
  shown_ = true;
  // firstShow runs on the first show event only; later shows, such as after a minimise, skip it.
  firstShow();
}

// The order of steps matters. Model names come before loadPrinterList, which reads them.
// loadCaptions fills offered_ through fillLanguageBox before ApplyStoredToolLanguage uses it. When
// a stored language is applied, the captions load a second time in that language. Last, the first
// row is made current and run, if the list has any entries.
void T_frmMain_Label::firstShow() {
  OnMainWindowFirstShown(app_);
  modelNames_ = RebuildModelNames(app_);
  // The program's icon: the main window and every dialog show it.
  QApplication::setWindowIcon(QIcon(toQt(app_.folders.IconPath)));
  txtProtocolType_->setText(toQt(InitProtocolType(app_)));
  if (app_.markers.realMarkerExists()) lvPrinterList_->setColumnWidth(0, kRealMarkerNameWidth);
  loadCaptions();
  // No row is asked for here, so rememberedRow_ keeps its value until runSelection below stores
  // row 0.
  loadPrinterList(std::nullopt);
  if (const std::optional<std::size_t> stored = ApplyStoredToolLanguage(app_, offered_)) {
    cmbToolLang_->setCurrentIndex(static_cast<int>(*stored));
    loadCaptions();
  }
  CheckPrinterLibraryAtStart(app_);
  ShowStartTestText(app_);
  if (!entries_.empty()) {
    lvPrinterList_->setCurrentItem(lvPrinterList_->topLevelItem(0));
    runSelection();
  }
}

// This is called again after each change of language, so every caption, the language box and the
// row layout follow the new catalogue. The font is applied before arrangeSystemOptionRows, because
// the row heights come from size hints that depend on it.
void T_frmMain_Label::loadCaptions() {
  auto text = [this](const char* key) { return toQt(app_.ReadLangText(key)); };
  const std::string caption = app_.mainWindowCaption();
  setWindowTitle(toQt(demo::IsDemoRun(arguments_)
                          ? demo::DemoWindowCaption(caption, app_.ReadLangText(demo::kDemoCaptionKey))
                          : caption));
  lblPrinterList_->setText(text("FormMain_Label_lblPrinterList"));
  btnAddPrinter_->setText(text("FormMain_Label_btnAddPrinter"));
  btnModifyPrinter_->setText(text("FormMain_Label_btnModifyPrinter"));
  btnDeletePrinter_->setText(text("FormMain_Label_btnDeletePrinter"));
  btnConnectTest_->setText(text("FormMain_Label_btnConnectTest"));
  for (std::size_t i = 0; i < kFunctionButtons.size(); ++i) {
    functionButtons_[i]->setText(text(kFunctionButtons[i].second));
  }
  btnDFU_->setText(text("FormMain_Label_btnDFU"));
  btnDFU2_->setText(text("FormMain_Label_btnDFU2"));
  btnQuit_->setText(text("FormMain_Label_btnQuit"));
  sbtnFunction_->setText(text("FormMain_Label_gpbFunction"));
  sbtnSysPara_->setText(text("FormMain_Label_sbtnSysPara"));
  btnSetToolLangOrOther_->setText(text("FormMain_Label_btnSetToolLangOrOther"));
  btnGetToolLangOrOther_->setText(text("FormMain_Label_btnGetToolLangOrOther"));

  const QString languageLabel = toQt(app_.texts.text("Lang_All_00210180_12"));
  lblToolLang_->setText(languageLabel);
  // The language-ID label is the language label followed by " ID".
  lblLangID_->setText(languageLabel + " ID");
  txtLangID_->setText(toQt(app_.language.LanguageID));
  // The MAP, protocol type and base-name labels all take this same suffix, a fixed text followed
  // by a catalogue text.
  const QString realMarkerSuffix = "(TEST_DBGF1OFREALISY)" + toQt(app_.texts.text("Lang_All_00010002_11"));
  lblMap_->setText("MAP" + realMarkerSuffix);
  lblProtocolType_->setText("ProtocolType" + realMarkerSuffix);
  lblPrtBasName_->setText("PRTBASNAME" + realMarkerSuffix);

  ApplyLangFont(*this, app_.texts.font());
  fillLanguageBox();
  arrangeSystemOptionRows();
}

void T_frmMain_Label::fillLanguageBox() {
  // The current ID is looked up in the old offered_ before that list is replaced, so the chosen
  // language survives the rebuild. When that ID is no longer offered, the box falls back to the
  // first entry.
  const std::string currentId = OfferedLanguageId(offered_, fromQt(cmbToolLang_->currentText()));
  offered_ = OfferedLanguages(app_, [this](std::string_view id) { return app_.languageEnabled(id); });
  cmbToolLang_->clear();
  for (const OfferedLanguage& language : offered_) cmbToolLang_->addItem(toQt(language.name));
  const std::optional<std::size_t> index = OfferedLanguageIndex(offered_, currentId);
  cmbToolLang_->setCurrentIndex(index ? static_cast<int>(*index) : 0);
}

void T_frmMain_Label::storeToolLanguage() {
  if (StoreToolLanguage(app_, offered_, fromQt(cmbToolLang_->currentText()))) {
    // Captions reload only when StoreToolLanguage reports success.
    loadCaptions();
  }
}

void T_frmMain_Label::readBackToolLanguage() {
  const std::optional<std::size_t> index = ReadBackToolLanguage(app_, offered_);
  // The box changes only when a language is read back.
  if (index) cmbToolLang_->setCurrentIndex(static_cast<int>(*index));
}

void T_frmMain_Label::loadPrinterList(std::optional<std::size_t> select) {
  // While this flag is set, runSelection leaves rememberedRow_ alone, so rebuilding the view
  // cannot replace the remembered row.
  suppressRememberRow_ = true;
  entries_ = LoadPrinterListReporting(app_, modelNames_);
  lvPrinterList_->clear();
  for (const PrinterEntry& entry : entries_) {
    auto* item = new QTreeWidgetItem(lvPrinterList_);
    const std::array<const std::string*, kPrinterListColumns> fields = {&entry.name, &entry.portType, &entry.portString,
                                                                        &entry.notes, &entry.version};
    for (int column = 0; column < kPrinterListColumns; ++column) item->setText(column, toQt(*fields[column]));
  }
  btnDeletePrinter_->setEnabled(CanDeletePrinter(entries_.size()));
  // A row is chosen only when it exists in the new list. For example, with 3 entries, adding a
  // printer passes 3, and a 4-entry list then makes row 3 current. A missing or out-of-range row
  // leaves rememberedRow_ unchanged.
  if (select && *select < entries_.size()) {
    rememberedRow_ = static_cast<int>(*select);
    lvPrinterList_->setCurrentItem(lvPrinterList_->topLevelItem(rememberedRow_));
  }
  suppressRememberRow_ = false;
}

// Selection runs after the view has handled the release, and the event is passed on to the base
// filter, not swallowed here.
bool T_frmMain_Label::eventFilter(QObject* watched, QEvent* event) {
  const bool listEvent = watched == lvPrinterList_ || watched == lvPrinterList_->viewport();
  if (listEvent && (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::KeyRelease)) {
    runSelection();
  }
  return QWidget::eventFilter(watched, event);
}

// The row is taken from entries_, not from the view, and the notes column is not passed on.
std::optional<SelectedRow> T_frmMain_Label::selectedRow() const {
  if (rememberedRow_ < 0 || rememberedRow_ >= static_cast<int>(entries_.size())) return std::nullopt;
  const PrinterEntry& entry = entries_[static_cast<std::size_t>(rememberedRow_)];
  return SelectedRow{entry.name, entry.portType, entry.portString, entry.version};
}

// Example: a click on row 2 stores rememberedRow_ = 2, and the entry at 2 goes to selection_
// together with the typed temporary VPID. An empty view selection only restores the remembered row
// as the current item and returns without running anything.
void T_frmMain_Label::runSelection() {
  const QList<QTreeWidgetItem*> selected = lvPrinterList_->selectedItems();
  if (selected.isEmpty()) {
    // A click on the empty area keeps the printer selected before.
    if (QTreeWidgetItem* remembered = lvPrinterList_->topLevelItem(rememberedRow_)) {
      lvPrinterList_->setCurrentItem(remembered);
    }
    return;
  }
  if (!suppressRememberRow_) rememberedRow_ = lvPrinterList_->indexOfTopLevelItem(selected.front());
  const std::optional<SelectedRow> row = selectedRow();
  if (!row) return;
  showSelection(selection_.RunSelection(*row, fromQt(txtPrtVpidTemp_->text())));
}

// The function buttons and the firmware and "+" buttons follow the view as well as the text
// fields.
void T_frmMain_Label::showSelection(const SelectionView& view) {
  edtInfo_PrtName_->setText(toQt(view.names.prtDefName));
  edtPrtBasName_->setText(toQt(view.names.prtBasName));
  txtPrtVpidS_->setText(toQt(view.names.expectedUsbIds));
  edtInfo_PrtVpid_->setText(toQt(view.names.usbIdentityField));
  txtMap_->setText(toQt(view.sdkModelName));
  arrangeFunctionButtons(view.functionButtons);
  btnDFU_->setVisible(view.showDfu);
  btnDFU2_->setVisible(view.showDfu2);
  btnMore_->setVisible(view.showMore);
}

// Every button is first removed from the grid and hidden. Then only the names in shown are placed,
// at the cells from ArrangeFunctionButtons, and a name with no matching button is skipped. The
// first button's size-hint height serves as the row height for the whole grid.
void T_frmMain_Label::arrangeFunctionButtons(const std::vector<std::string_view>& shown) {
  for (QPushButton* button : functionButtons_) {
    functionGrid_->removeWidget(button);
    button->hide();
  }
  const int buttonHeight = functionButtons_.front()->sizeHint().height();
  for (const PlacedButton& placed : ArrangeFunctionButtons(shown, buttonHeight)) {
    // placed.name is a string_view, so its explicit length is passed instead of relying on a
    // terminating null.
    const QString name = QString::fromLatin1(placed.name.data(), static_cast<qsizetype>(placed.name.size()));
    if (auto* button = gpbFunction_->findChild<QPushButton*>(name)) {
      functionGrid_->addWidget(button, placed.cell.row, placed.cell.column);
      button->show();
    }
  }
  // The grid height comes from the number of names asked for, not from how many buttons were
  // found.
  fitFunctionPage(FunctionGridHeight(static_cast<int>(shown.size()), buttonHeight));
}

// The stack's fixed height is the grid height plus the top and bottom margins of both the group
// box and the grid, and it applies to both pages. Activating the layout first makes
// minimumSizeHint report the new height before the window is shrunk or grown to it, at unchanged
// width.
void T_frmMain_Label::fitFunctionPage(int gridHeight) {
  const QMargins frame = gpbFunction_->contentsMargins() + functionGrid_->contentsMargins();
  pages_->setFixedHeight(gridHeight + frame.top() + frame.bottom());
  layout()->activate();
  resize(width(), minimumSizeHint().height());
}

void T_frmMain_Label::addPrinter() {
  PrinterManageContext context{app_, app_.printerLib, SystemPrinterPorts(app_.comPorts), modelNames_};
  PrinterEntry entry;
  // The new entry is edited at index entries_.size(). On success the list reloads asking for that
  // row, which is the end of the list when the entry was appended, and the selection runs on it.
  if (EditPrinter(this, context, PrinterManageMode::kAdd, entries_.size(), entry)) {
    loadPrinterList(entries_.size());
    runSelection();
  }
}

void T_frmMain_Label::modifyPrinter() {
  // The remembered entry is copied, so a cancelled edit leaves entries_ untouched; on success the
  // list reloads with the same row selected.
  if (rememberedRow_ >= static_cast<int>(entries_.size())) return;
  const auto index = static_cast<std::size_t>(rememberedRow_);
  PrinterManageContext context{app_, app_.printerLib, SystemPrinterPorts(app_.comPorts), modelNames_};
  PrinterEntry entry = entries_[index];
  if (EditPrinter(this, context, PrinterManageMode::kModify, index, entry)) {
    loadPrinterList(index);
    runSelection();
  }
}

void T_frmMain_Label::deletePrinter() {
  if (rememberedRow_ >= static_cast<int>(entries_.size())) return;
  // DeleteSelectedPrinter returns the row to select next, or nothing when no deletion took place,
  // in which case the list stays as it is.
  const std::optional<std::size_t> next =
      DeleteSelectedPrinter(app_, entries_, static_cast<std::size_t>(rememberedRow_));
  if (!next) return;
  loadPrinterList(*next);
  runSelection();
}

void T_frmMain_Label::connectionTest() {
  // The selection runs first, so the test uses the row now remembered.
  runSelection();
  RunSelectedPrinterConnectionTest(app_, app_.printerLib);
}

// Returns false when no listed row is remembered. Otherwise selection_ decides whether to proceed
// and fills the view, and the view is shown whether or not it proceeds. A message appears only on
// refusal, and only if it is not empty.
bool T_frmMain_Label::prepareAction() {
  const std::optional<SelectedRow> row = selectedRow();
  if (!row) return false;
  SelectionView view;
  const auto [proceed, message] = selection_.PrepareAction(*row, fromQt(txtPrtVpidTemp_->text()), &view);
  // The fields and buttons follow the selection the action runs with.
  showSelection(view);
  if (!proceed && !message.empty()) app_.messages.ShowInfoBox(message);
  return proceed;
}

void T_frmMain_Label::parameterSetting() {
  if (!prepareAction()) return;
  const std::optional<std::string> dialog = ParameterDialogOfSelection(app_);
  if (!dialog) return;
  // A null form means the name has no dialog; the message then adds that name on a second line.
  const std::unique_ptr<QDialog> form = MakeParameterDialog(*dialog, app_, this);
  if (form == nullptr) {
    app_.messages.ShowInfoBox(app_.ReadLangText("FormMain_Label_MSGNotAvailable") + "\r\n" + *dialog);
    return;
  }
  form->exec();
}

void T_frmMain_Label::advancedSettings() {
  if (!prepareAction()) return;
  TfrmAdvancedSettings dialog(app_, this);
  dialog.exec();
}

bool T_frmMain_Label::startQuickAction(KeyChannel& channel) {
  if (!prepareAction()) return false;
  // Each quick action runs on the channel its caller made, and the caller releases that channel on
  // return.
  const QuickActionStart start = StartQuickAction(app_, channel);
  if (!start.proceed) return false;
  txtProtocolType_->setText(toQt(start.protocolSet));
  // The protocol field is set twice in a row, so it ends up showing the detected protocol.
  txtProtocolType_->setText(toQt(start.protocolDetected));
  return true;
}

void T_frmMain_Label::quickCommand(QuickCommand command) {
  const std::unique_ptr<KeyChannel> channel = MakeKeyChannel(app_);
  if (!startQuickAction(*channel)) return;
  RunQuickCommand(app_, *channel, command);
}

void T_frmMain_Label::printerInformation() {
  const std::unique_ptr<KeyChannel> channel = MakeKeyChannel(app_);
  // PrinterInformationAllowed is checked only after the quick action has started on the channel.
  if (!startQuickAction(*channel) || !PrinterInformationAllowed(app_)) return;
  T_frmPrinterInformation dialog(app_, this);
  dialog.exec();
}

void T_frmMain_Label::printText() {
  const std::unique_ptr<KeyChannel> channel = MakeKeyChannel(app_);
  if (!startQuickAction(*channel)) return;
  // The TSPL port is closed before any print dialog opens.
  app_.printerLib.TsplClosePort();
  const int kind = PrintTextKind(app_);
  // Kind 3 opens the plain text dialog with no paper width. Kind 1 opens the CPCL label dialog.
  // Any other value opens the general label dialog. The last two get the widest paper found in the
  // type list for the base name.
  if (kind == 3) {
    T_frmPrintText dialog(app_, this);
    dialog.exec();
    return;
  }
  const std::string widest =
      PaperWidthOfModel([this](std::string_view key) { return ReadTypeListKey(app_.files, key); },
                        app_.printer.PrtBasName, app_.modes.DebugMode);
  if (kind == 1) {
    T_frmPrintTextLabelCpclRowanbt dialog(app_, this, widest);
    dialog.exec();
  } else {
    T_frmPrintTextLabel dialog(app_, this, widest);
    dialog.exec();
  }
}

// Each option is a callable, run after the quick action starts and the TSPL port is closed; its
// results follow app and parent in the dialog's constructor.
template <typename Dialog, typename... Options>
void T_frmMain_Label::openTransferDialog(Options... options) {
  const std::unique_ptr<KeyChannel> channel = MakeKeyChannel(app_);
  if (!startQuickAction(*channel)) return;
  app_.printerLib.TsplClosePort();
  Dialog dialog(app_, this, options()...);
  dialog.exec();
}

void T_frmMain_Label::functionNotAvailable() {
  if (!prepareAction()) return;
  // The not-available message is shown only when prepareAction accepts the selection.
  app_.messages.ShowInfoBox(app_.ReadLangText("FormMain_Label_MSGNotAvailable"));
}

void T_frmMain_Label::redetectProtocolType() {
  // Re-detection uses a fresh channel and needs no prepared selection, so it runs even with no
  // printer chosen.
  const std::unique_ptr<KeyChannel> channel = MakeKeyChannel(app_);
  const auto [before, after] = RedetectProtocolType(app_, *channel);
  txtProtocolType_->setText(toQt(before));
  txtProtocolType_->setText(toQt(after));
}

// This works in debug mode only. The names are resolved for the remembered row and the typed VPID
// without running the selection, so the fields and buttons stay as they are.
void T_frmMain_Label::showPrtBasName() {
  if (!app_.modes.DebugMode) return;
  const std::optional<SelectedRow> row = selectedRow();
  if (!row) return;
  const ModelResolution names = selection_.ResolveModelName(*row, fromQt(txtPrtVpidTemp_->text()));
  app_.messages.ShowInfoBox("Test - PrtDefName:" + names.prtDefName + ",PrtBasName:" + names.prtBasName);
}

}  // namespace vorn::ui
