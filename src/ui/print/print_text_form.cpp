/*
 * Plain test print dialog: the text area, the language options and the per-model height fields
 * together make one request. That request feeds both the live preview and the Print button. Every
 * control that changes the request triggers a preview refresh. The international character combo
 * is filled from the loaded languages, and its index selects from their codePages list. Printing
 * may return corrected heights, which are written back into their combos.
 */
#include "ui/print/print_text_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "app/print_text_preview.h"
#include "ui/common/label_preview.h"
#include "ui/common/lang_font.h"
#include "ui/common/named_widgets.h"
#include "ui/common/qt_text.h"
#include "ui/common/text_lines.h"

namespace vorn::ui {

namespace {

// What debug mode puts in the text area: Chinese in both scripts and Cyrillic.
constexpr const char* kDebugText = "[abc测试123def設置機器碼][Установить машинный код]";

}  // namespace

T_frmPrintText::T_frmPrintText(App& app, QWidget* parent)
    : QDialog(parent), app_(app), languages_(LoadPrintTextLanguages(app)) {
  setObjectName("T_frmPrintText");
  setModal(true);
  buildControls();
  setTexts();
  ApplyLangFont(*this, app_.texts.font());
  // When the language choice is disabled for this printer, the group, the tick box and the combo
  // are all disabled, so the tick box cannot be clicked.
  if (PrintTextLanguageDisabled(app_)) {
    for (QWidget* control : std::initializer_list<QWidget*>{gpbLanguage_, CheckBox1_, cmbInternationalCharacter_}) {
      control->setEnabled(false);
    }
  }
  if (app_.modes.DebugMode) txtPrintText_->setPlainText(QString::fromUtf8(kDebugText));
  // One refresh after setup draws the preview for the starting text, which is the debug text in
  // debug mode.
  preview_->refresh();
}

void T_frmPrintText::buildControls() {
  auto* page = new QVBoxLayout(this);
  lblContent_ = Named(new QLabel(this), "lblContent");
  txtPrintText_ = Named(new QTextEdit(this), "txtPrintText");
  txtPrintText_->setAcceptRichText(false);
  txtPrintText_->setMinimumSize(420, 140);
  // The preview pulls its job through this callback, so each redraw reflects request() at that
  // moment.
  preview_ = new LabelPreview(
      app_, [this] { return PlainDialogPreviewJob(app_, request()); }, this);
  auto* textAndPreview = new QHBoxLayout;
  textAndPreview->addWidget(txtPrintText_, 1);
  textAndPreview->addWidget(preview_, 1);
  page->addWidget(lblContent_);
  page->addLayout(textAndPreview, 1);

  // The option rows, in their order; a model row is shown only for the
  // models that use it.
  pnlA_ = Named(new QWidget(this), "pnlA");
  auto* options = new QVBoxLayout(pnlA_);
  options->setContentsMargins(0, 0, 0, 0);
  gpbLanguage_ = Named(new QGroupBox(pnlA_), "gpbLanguage");
  auto* rows = new QGridLayout(gpbLanguage_);
  edtlbl_SelInternationalCharacter_ = Named(new QLabel(gpbLanguage_), "edtlbl_SelInternationalCharacter");
  CheckBox1_ = Named(new QCheckBox(gpbLanguage_), "CheckBox1");
  lblInternationalCharacter_ = Named(new QLabel(gpbLanguage_), "lblInternationalCharacter");
  cmbInternationalCharacter_ = Named(new QComboBox(gpbLanguage_), "cmbInternationalCharacter");
  // Stays disabled until the tick box is ticked (see CheckBox1Click).
  cmbInternationalCharacter_->setEnabled(false);
  edtlbl_PrintableHeight_ = Named(new QLabel(gpbLanguage_), "edtlbl_PrintableHeight");
  cmbPrintableHeight_ = Named(new QComboBox(gpbLanguage_), "cmbPrintableHeight");
  // Editable, so a height other than 80 or 160 can be typed; the text goes into the request as it
  // stands.
  cmbPrintableHeight_->setEditable(true);
  cmbPrintableHeight_->addItems({"80", "160"});
  cmbPrintableHeight_->setCurrentText("160");
  edtlbl_RowHeight_ = Named(new QLabel(gpbLanguage_), "edtlbl_RowHeight");
  cmbRowHeight_ = Named(new QComboBox(gpbLanguage_), "cmbRowHeight");
  cmbRowHeight_->setEditable(true);
  cmbRowHeight_->addItem("30");
  cmbRowHeight_->setCurrentText("30");
  rows->addWidget(edtlbl_SelInternationalCharacter_, 0, 0);
  rows->addWidget(CheckBox1_, 0, 1);
  rows->addWidget(lblInternationalCharacter_, 1, 0);
  rows->addWidget(cmbInternationalCharacter_, 1, 1);
  rows->addWidget(edtlbl_PrintableHeight_, 2, 0);
  rows->addWidget(cmbPrintableHeight_, 2, 1);
  rows->addWidget(edtlbl_RowHeight_, 3, 0);
  rows->addWidget(cmbRowHeight_, 3, 1);
  rows->setColumnStretch(1, 1);
  // Which optional rows show depends on the printer's base name; hidden rows still send their
  // combo text in the request.
  const PlainPrintRows shown = PlainPrintRowsOf(app_.printer.PrtBasName);
  edtlbl_PrintableHeight_->setVisible(shown.printableHeight);
  cmbPrintableHeight_->setVisible(shown.printableHeight);
  edtlbl_RowHeight_->setVisible(shown.rowHeight);
  cmbRowHeight_->setVisible(shown.rowHeight);
  options->addWidget(gpbLanguage_);
  page->addWidget(pnlA_);

  pnlTool_ = Named(new QWidget(this), "pnlTool");
  auto* buttons = new QHBoxLayout(pnlTool_);
  buttons->setContentsMargins(0, 0, 0, 0);
  btnPrint_ = Button("btnPrint", pnlTool_);
  btnClose_ = Button("btnClose", pnlTool_);
  buttons->addStretch(1);
  buttons->addWidget(btnPrint_);
  buttons->addWidget(btnClose_);
  page->addWidget(pnlTool_);

  connect(CheckBox1_, &QCheckBox::clicked, this, &T_frmPrintText::CheckBox1Click);
  connect(btnPrint_, &QPushButton::clicked, this, &T_frmPrintText::btnPrintClick);
  connect(btnClose_, &QPushButton::clicked, this, &QDialog::reject);
  // Whatever changes the job redraws the preview.
  connect(txtPrintText_, &QTextEdit::textChanged, preview_, &LabelPreview::refresh);
  connect(CheckBox1_, &QCheckBox::toggled, preview_, &LabelPreview::refresh);
  connect(cmbInternationalCharacter_, &QComboBox::currentIndexChanged, preview_, &LabelPreview::refresh);
  connect(cmbPrintableHeight_, &QComboBox::currentTextChanged, preview_, &LabelPreview::refresh);
  connect(cmbRowHeight_, &QComboBox::currentTextChanged, preview_, &LabelPreview::refresh);
}

void T_frmPrintText::setTexts() {
  const auto lang = [this](const char* key) { return toQt(app_.ReadLangText(key)); };
  setWindowTitle(lang("FormPrintText_Caption"));
  lblContent_->setText(lang("FormPrintText_lblContent"));
  const std::string& id = app_.language.LanguageID;
  // Two language IDs get a three-space indent before the group title; all others get five.
  const QString indent = id == "2052" || id == "1028" ? "   " : "     ";
  gpbLanguage_->setTitle(indent + lang("FormPrintText_chkLanguage"));
  edtlbl_SelInternationalCharacter_->setText(lang("FormPrintText_chkLanguage"));
  lblInternationalCharacter_->setText(lang("FormPrintText_lblLanguage"));
  edtlbl_PrintableHeight_->setText(lang("FormPrintTextLabel_lblPrintableHeight"));
  edtlbl_RowHeight_->setText(toQt(app_.texts.text("Lang_All_00210331_11")));
  btnPrint_->setText(toQt(app_.texts.text("_Print")));
  btnClose_->setText(toQt(app_.texts.text("_Close")));
  for (const std::string& item : languages_.items) cmbInternationalCharacter_->addItem(toQt(item));
  // Nothing is selected at first, so request() sends no code page until an entry is chosen.
  cmbInternationalCharacter_->setCurrentIndex(-1);
}

void T_frmPrintText::CheckBox1Click() {
  cmbInternationalCharacter_->setEnabled(CheckBox1_->isChecked());
  // Ticking with nothing chosen selects the first entry. Unticking keeps the choice but disables
  // the combo.
  if (cmbInternationalCharacter_->currentIndex() < 0 && cmbInternationalCharacter_->count() > 0) {
    cmbInternationalCharacter_->setCurrentIndex(0);
  }
}

PlainPrintRequest T_frmPrintText::request() const {
  PlainPrintRequest request;
  request.choice.text = fromQtLines(txtPrintText_->toPlainText());
  request.choice.languageTicked = CheckBox1_->isChecked();
  const int chosen = cmbInternationalCharacter_->currentIndex();
  // An index of -1, or one beyond the codePages list, leaves the request's code page at its
  // default.
  if (chosen >= 0 && static_cast<std::size_t>(chosen) < languages_.codePages.size()) {
    request.choice.codePage = languages_.codePages[static_cast<std::size_t>(chosen)];
  }
  // The heights are sent as the combos' current text, without any check here.
  request.printableHeight = fromQt(cmbPrintableHeight_->currentText());
  request.rowHeight = fromQt(cmbRowHeight_->currentText());
  return request;
}

void T_frmPrintText::btnPrintClick() {
  const PlainPrintCorrections corrected = PrintTextPlain(app_, request());
  // Only the corrections that were returned replace a combo's text; each replacement also
  // refreshes the preview through currentTextChanged.
  if (corrected.printableHeight) cmbPrintableHeight_->setCurrentText(toQt(*corrected.printableHeight));
  if (corrected.rowHeight) cmbRowHeight_->setCurrentText(toQt(*corrected.rowHeight));
}

}  // namespace vorn::ui
