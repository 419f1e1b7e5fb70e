#include "ui/main/form_main_label.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <array>
#include <utility>

#include "app/function_grid.h"
#include "app/language_change.h"
#include "app/startup.h"
#include "ui/common/lang_font.h"
#include "ui/common/qt_text.h"

namespace vorn::ui {

namespace {

// Name, port type, port string, notes and version of each printer-list line.
constexpr int kPrinterListColumns = 5;
constexpr int kColumnWidths[] = {120, 40, 140, 140};

constexpr int kFunctionPage = 0;
constexpr int kSystemOptionsPage = 1;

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

}  // namespace

T_frmMain_Label::T_frmMain_Label(App& app, const std::vector<std::string>& arguments, QWidget* parent)
    : QWidget(parent), app_(app) {
  setObjectName("T_frmMain_Label");

  sbtnFunction_ = new QToolButton(this);
  sbtnFunction_->setObjectName("sbtnFunction");
  sbtnSysPara_ = new QToolButton(this);
  sbtnSysPara_->setObjectName("sbtnSysPara");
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

  btnDFU_ = addButton("btnDFU");
  btnDFU2_ = addButton("btnDFU2");
  btnQuit_ = addButton("btnQuit");
  connect(btnDFU_, &QPushButton::clicked, this, &T_frmMain_Label::showNotAvailable);
  connect(btnDFU2_, &QPushButton::clicked, this, &T_frmMain_Label::showNotAvailable);
  connect(btnQuit_, &QPushButton::clicked, this, &QWidget::close);

  auto* pageButtons = new QHBoxLayout;
  pageButtons->addWidget(sbtnFunction_);
  pageButtons->addWidget(sbtnSysPara_);
  pageButtons->addStretch();
  auto* rightSide = new QVBoxLayout;
  rightSide->addLayout(pageButtons);
  rightSide->addWidget(pages_, 1);

  auto* top = new QHBoxLayout;
  top->addWidget(buildPrinterSide(), 3);
  top->addLayout(rightSide, 2);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(btnDFU_);
  bottom->addWidget(btnDFU2_);
  bottom->addStretch();
  bottom->addWidget(btnQuit_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addLayout(bottom);
  resize(900, 520);
  showPage(kFunctionPage);

  OnMainWindowCreated(app_, arguments);
}

T_frmMain_Label::~T_frmMain_Label() { OnMainWindowDestroyed(app_); }

QPushButton* T_frmMain_Label::addButton(const char* name) {
  auto* button = new QPushButton(this);
  button->setObjectName(name);
  return button;
}

QWidget* T_frmMain_Label::buildPrinterSide() {
  auto* side = new QWidget(this);
  lblPrinterList_ = new QLabel(side);
  lblPrinterList_->setObjectName("lblPrinterList");
  lvPrinterList_ = new QTreeWidget(side);
  lvPrinterList_->setObjectName("lvPrinterList");
  lvPrinterList_->setColumnCount(kPrinterListColumns);
  lvPrinterList_->setHeaderHidden(true);
  lvPrinterList_->setRootIsDecorated(false);
  lvPrinterList_->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvPrinterList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  for (int column = 0; column < static_cast<int>(std::size(kColumnWidths)); ++column) {
    lvPrinterList_->setColumnWidth(column, kColumnWidths[column]);
  }
  btnAddPrinter_ = addButton("btnAddPrinter");
  btnModifyPrinter_ = addButton("btnModifyPrinter");
  btnDeletePrinter_ = addButton("btnDeletePrinter");
  btnConnectTest_ = addButton("btnConnectTest");
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {btnAddPrinter_, btnModifyPrinter_, btnDeletePrinter_, btnConnectTest_}) {
    button->setParent(side);
    connect(button, &QPushButton::clicked, this, &T_frmMain_Label::showNotAvailable);
    buttons->addWidget(button);
  }
  auto* layout = new QVBoxLayout(side);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(lblPrinterList_);
  layout->addWidget(lvPrinterList_, 1);
  layout->addLayout(buttons);
  return side;
}

QWidget* T_frmMain_Label::buildFunctionPage() {
  gpbFunction_ = new QGroupBox(this);
  gpbFunction_->setObjectName("gpbFunction");
  functionGrid_ = new QGridLayout(gpbFunction_);
  // Rows are one button height and 19 pixels apart.
  functionGrid_->setVerticalSpacing(19);
  functionGrid_->setAlignment(Qt::AlignTop);
  std::vector<std::string_view> all;
  for (const auto& [name, captionKey] : kFunctionButtons) {
    QPushButton* button = addButton(name);
    button->setParent(gpbFunction_);
    connect(button, &QPushButton::clicked, this, &T_frmMain_Label::showNotAvailable);
    functionButtons_.push_back(button);
    all.push_back(name);
  }
  arrangeFunctionButtons(all);
  return gpbFunction_;
}

void T_frmMain_Label::arrangeFunctionButtons(const std::vector<std::string_view>& shown) {
  for (QPushButton* button : functionButtons_) {
    functionGrid_->removeWidget(button);
    button->hide();
  }
  for (const PlacedButton& placed : ArrangeFunctionButtons(shown, functionButtons_.front()->sizeHint().height())) {
    auto* button = gpbFunction_->findChild<QPushButton*>(QString::fromLatin1(placed.name.data(),
                                                                             static_cast<qsizetype>(placed.name.size())));
    if (!button) continue;
    functionGrid_->addWidget(button, placed.cell.row, placed.cell.column);
    button->show();
  }
}

QWidget* T_frmMain_Label::buildSystemOptionsPage() {
  sboxSysPara_ = new QScrollArea(this);
  sboxSysPara_->setObjectName("sboxSysPara");
  sboxSysPara_->setWidgetResizable(true);
  auto* rows = new QWidget(sboxSysPara_);
  lblToolLang_ = new QLabel(rows);
  lblToolLang_->setObjectName("lblToolLang");
  cmbToolLang_ = new QComboBox(rows);
  cmbToolLang_->setObjectName("cmbToolLang");
  lblLangID_ = new QLabel(rows);
  lblLangID_->setObjectName("lblLangID");
  txtLangID_ = new QLineEdit(rows);
  txtLangID_->setObjectName("txtLangID");
  txtLangID_->setReadOnly(true);
  btnSetToolLangOrOther_ = addButton("btnSetToolLangOrOther");
  btnGetToolLangOrOther_ = addButton("btnGetToolLangOrOther");
  connect(btnSetToolLangOrOther_, &QPushButton::clicked, this, &T_frmMain_Label::storeToolLanguage);
  connect(btnGetToolLangOrOther_, &QPushButton::clicked, this, &T_frmMain_Label::readBackToolLanguage);

  auto* panel = new QWidget(rows);
  auto* panelLayout = new QHBoxLayout(panel);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  btnSetToolLangOrOther_->setParent(panel);
  btnGetToolLangOrOther_->setParent(panel);
  panelLayout->addWidget(btnSetToolLangOrOther_);
  panelLayout->addWidget(btnGetToolLangOrOther_);
  panelLayout->addStretch();

  auto* form = new QFormLayout(rows);
  systemOptionRows_ = form;
  form->addRow(lblToolLang_, cmbToolLang_);
  form->addRow(lblLangID_, txtLangID_);
  form->addRow(panel);
  sboxSysPara_->setWidget(rows);
  return sboxSysPara_;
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
  OnMainWindowFirstShown(app_);
  loadCaptions();
  if (ApplyStoredToolLanguage(app_, offered_)) {
    loadCaptions();
  }
}

void T_frmMain_Label::loadCaptions() {
  auto text = [this](const char* key) { return toQt(app_.ReadLangText(key)); };
  setWindowTitle(toQt(app_.mainWindowCaption()));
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
  lblLangID_->setText(languageLabel + " ID");
  txtLangID_->setText(toQt(app_.language.LanguageID));

  ApplyLangFont(*this, app_.texts.font());
  fillLanguageBox();
  if (app_.edition) {
    systemOptionRows_->setRowVisible(cmbToolLang_, app_.edition->LanguageRowVisible);
    systemOptionRows_->setRowVisible(txtLangID_, app_.edition->LanguageIdRowVisible);
  }
}

void T_frmMain_Label::fillLanguageBox() {
  const QString current = cmbToolLang_->currentText();
  const std::string currentId = OfferedLanguageId(offered_, fromQt(current));
  offered_ = OfferedLanguages(app_, [this](std::string_view id) { return app_.languageEnabled(id); });
  cmbToolLang_->clear();
  for (const OfferedLanguage& language : offered_) cmbToolLang_->addItem(toQt(language.name));
  const std::optional<std::size_t> index = OfferedLanguageIndex(offered_, currentId);
  cmbToolLang_->setCurrentIndex(index ? static_cast<int>(*index) : 0);
}

void T_frmMain_Label::storeToolLanguage() {
  if (StoreToolLanguage(app_, offered_, fromQt(cmbToolLang_->currentText()))) {
    loadCaptions();
  }
}

void T_frmMain_Label::readBackToolLanguage() {
  const std::optional<std::size_t> index = ReadBackToolLanguage(app_, offered_);
  if (index) cmbToolLang_->setCurrentIndex(static_cast<int>(*index));
}

void T_frmMain_Label::showNotAvailable() {
  app_.messages.ShowInfoBox(app_.ReadLangText("FormMain_Label_MSGNotAvailable"));
}

}  // namespace vorn::ui
