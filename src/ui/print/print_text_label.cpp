/*
 * Label test print dialogs. A shared base builds the text area, the width and height fields in
 * millimetres, the language group and a preview; two subclasses choose how the request is printed
 * and previewed. The widest allowed width arrives as text: it fills the "*" in the width range
 * caption and bounds the width field when focus leaves it. Every control that feeds request()
 * refreshes the preview. Model checks hide the size fields and hide or disable the language group.
 */
#include "ui/print/print_text_label.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include "app/print_text_job.h"
#include "params/exit_checks.h"
#include "ui/common/label_preview.h"
#include "ui/common/lang_font.h"
#include "ui/common/named_widgets.h"
#include "ui/common/qt_text.h"
#include "ui/common/text_lines.h"
#include "ui/params/param_widgets.h"
#include "ui/print/field_exit.h"

namespace vorn::ui {

namespace {

constexpr const char* kDefaultMillimetres = "30";
constexpr int kFieldLength = 3;

}  // namespace

TPrintTextLabelForm::TPrintTextLabelForm(App& app, QWidget* parent, const std::string& maxWidth, const char* objectName,
                                         LanguageCaptions captions)
    : QDialog(parent), app_(app), maxWidth_(maxWidth), languages_(LoadPrintTextLanguages(app)) {
  setObjectName(QString::fromLatin1(objectName));
  setModal(true);
  // Closing only hides the dialog; deleting it is left to whoever owns it.
  setAttribute(Qt::WA_DeleteOnClose, false);
  buildControls();
  setTexts(captions);
  ApplyLangFont(*this, app_.texts.font());
  applyModel();
  preview_->refresh();
}

void TPrintTextLabelForm::buildControls() {
  auto* grid = new QGridLayout(this);
  int row = 0;
  lblContent_ = Named(new QLabel(this), "lblContent");
  grid->addWidget(lblContent_, row++, 0, 1, 3);
  txtPrintText_ = Named(new QTextEdit(this), "txtPrintText");
  txtPrintText_->setAcceptRichText(false);
  txtPrintText_->setMinimumSize(420, 140);
  grid->addWidget(txtPrintText_, row++, 0, 1, 3);
  // Remembered so the preview can span from the text row down to the row above the buttons, in
  // column 3.
  const int textRow = row - 1;

  lblPrintableWidth_ = Named(new QLabel(this), "lblPrintableWidth");
  txtPrintableWidth_ = Named(new QLineEdit(kDefaultMillimetres, this), "txtPrintableWidth");
  lblMultiple1_ = Named(new QLabel("(10-*)mm", this), "lblMultiple1");
  grid->addWidget(lblPrintableWidth_, row, 0);
  grid->addWidget(txtPrintableWidth_, row, 1);
  grid->addWidget(lblMultiple1_, row++, 2);
  lblPrintableHeight_ = Named(new QLabel(this), "lblPrintableHeight");
  txtPrintableHeigh_ = Named(new QLineEdit(kDefaultMillimetres, this), "txtPrintableHeigh");
  Label2_ = Named(new QLabel("(10-210)mm", this), "Label2");
  grid->addWidget(lblPrintableHeight_, row, 0);
  grid->addWidget(txtPrintableHeigh_, row, 1);
  grid->addWidget(Label2_, row++, 2);
  for (QLineEdit* field : {txtPrintableWidth_, txtPrintableHeigh_}) {
    // At most three characters, and the Number key filter drops refused keys as they are typed.
    field->setMaxLength(kFieldLength);
    AttachKeyFilter(*field, KeyFilter::Number);
  }
  OnFocusLeft(*txtPrintableWidth_, [this] {
    // A maximum width that is empty or not a whole number falls back to kLabelMinMillimetres. With
    // maxWidth " 104 ", trimming gives 104, which ClampLabelField uses as the limit.
    const int widest = WholeNumber(TrimText(maxWidth_)).value_or(kLabelMinMillimetres);
    txtPrintableWidth_->setText(toQt(ClampLabelField(fromQt(txtPrintableWidth_->text()), widest)));
  });
  OnFocusLeft(*txtPrintableHeigh_, [this] {
    // The height limit is the fixed kLabelMaxHeight, whatever the model.
    txtPrintableHeigh_->setText(toQt(ClampLabelField(fromQt(txtPrintableHeigh_->text()), kLabelMaxHeight)));
  });

  gpbLanguage_ = Named(new QGroupBox(this), "gpbLanguage");
  auto* language = new QHBoxLayout(gpbLanguage_);
  cbxLanguage_ = Named(new QCheckBox(gpbLanguage_), "cbxLanguage");
  lblInternationalCharacter_ = Named(new QLabel(gpbLanguage_), "lblInternationalCharacter");
  cmbInternationalCharacter_ = Named(new QComboBox(gpbLanguage_), "cmbInternationalCharacter");
  cmbInternationalCharacter_->setEnabled(false);
  language->addWidget(cbxLanguage_);
  language->addWidget(lblInternationalCharacter_);
  language->addWidget(cmbInternationalCharacter_, 1);
  grid->addWidget(gpbLanguage_, row++, 0, 1, 3);

  auto* buttons = new QHBoxLayout;
  btnPrint_ = Button("btnPrint", this);
  btnClose_ = Button("btnClose", this);
  buttons->addStretch(1);
  buttons->addWidget(btnPrint_);
  buttons->addWidget(btnClose_);
  grid->addLayout(buttons, row++, 0, 1, 3);
  preview_ = new LabelPreview(
      app_, [this] { return previewJob(request()); }, this);
  // Span is row - 1 - textRow. The text sits at row 1 and the buttons at row 5, leaving row at 6,
  // so the span is 6 - 1 - 1 = 4 and the preview covers rows 1 to 4, beside everything but the
  // buttons.
  grid->addWidget(preview_, textRow, 3, row - 1 - textRow, 1);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);

  connect(cbxLanguage_, &QCheckBox::clicked, this, &TPrintTextLabelForm::cbxLanguageClick);
  connect(btnPrint_, &QPushButton::clicked, this, &TPrintTextLabelForm::btnPrintClick);
  connect(btnClose_, &QPushButton::clicked, this, &QDialog::reject);
  // Whatever changes the job redraws the preview.
  connect(txtPrintText_, &QTextEdit::textChanged, preview_, &LabelPreview::refresh);
  connect(txtPrintableWidth_, &QLineEdit::textChanged, preview_, &LabelPreview::refresh);
  connect(txtPrintableHeigh_, &QLineEdit::textChanged, preview_, &LabelPreview::refresh);
  connect(cbxLanguage_, &QCheckBox::toggled, preview_, &LabelPreview::refresh);
  connect(cmbInternationalCharacter_, &QComboBox::currentIndexChanged, preview_, &LabelPreview::refresh);
}

void TPrintTextLabelForm::setTexts(LanguageCaptions captions) {
  const auto lang = [this](const char* key) { return toQt(app_.ReadLangText(key)); };
  setWindowTitle(lang("FormPrintTextLabel_Caption"));
  lblContent_->setText(lang("FormPrintTextLabel_lblContent"));
  lblPrintableWidth_->setText(lang("FormPrintTextLabel_lblPrintableWidth"));
  lblPrintableHeight_->setText(lang("FormPrintTextLabel_lblPrintableHeight"));
  // Puts the maximum width in place of "*": a maxWidth of "104" turns "(10-*)mm" into
  // "(10-104)mm".
  lblMultiple1_->setText(lblMultiple1_->text().replace("*", toQt(maxWidth_)));
  btnPrint_->setText(toQt(app_.texts.text("_Print")));
  btnClose_->setText(toQt(app_.texts.text("_Close")));
  // The two subclasses differ here. One takes the group title and label from the common texts; the
  // other uses the form's own language keys.
  if (captions == LanguageCaptions::kCommonTexts) {
    gpbLanguage_->setTitle("     " + toQt(app_.texts.text("Lang_All_00210325_11")));
    lblInternationalCharacter_->setText(toQt(app_.texts.text("Lang_All_00210326_11")));
  } else {
    gpbLanguage_->setTitle("     " + lang("FormPrintTextLabel_gpbLanguage"));
    lblInternationalCharacter_->setText(lang("FormPrintTextLabel_lblInternationalCharacter"));
  }
  for (const std::string& item : languages_.items) cmbInternationalCharacter_->addItem(toQt(item));
  cmbInternationalCharacter_->setCurrentIndex(-1);
}

void TPrintTextLabelForm::applyModel() {
  // Disabling the group also disables its tick box and combo, so the choice cannot be changed.
  if (PrintTextLanguageDisabled(app_)) gpbLanguage_->setEnabled(false);
  gpbLanguage_->setVisible(!PrintTextLanguageHidden(app_));
  // One flag shows or hides all six size controls together.
  const bool sizeHidden = PrintableSizeHidden(app_);
  for (QWidget* control : std::initializer_list<QWidget*>{lblPrintableWidth_, txtPrintableWidth_, lblMultiple1_,
                                                          lblPrintableHeight_, txtPrintableHeigh_, Label2_}) {
    control->setVisible(!sizeHidden);
  }
}

void TPrintTextLabelForm::cbxLanguageClick() {
  cmbInternationalCharacter_->setEnabled(cbxLanguage_->isChecked());
  // Ticking with nothing chosen selects the first entry so that a code page is sent; unticking
  // keeps the choice but disables the combo.
  if (cmbInternationalCharacter_->currentIndex() < 0 && cmbInternationalCharacter_->count() > 0) {
    cmbInternationalCharacter_->setCurrentIndex(0);
  }
}

LabelPrintRequest TPrintTextLabelForm::request() const {
  LabelPrintRequest request;
  request.choice.text = fromQtLines(txtPrintText_->toPlainText());
  request.choice.languageTicked = cbxLanguage_->isChecked();
  const int chosen = cmbInternationalCharacter_->currentIndex();
  // An index of -1, or one beyond the codePages list, leaves the request's code page at its
  // default.
  if (chosen >= 0 && static_cast<std::size_t>(chosen) < languages_.codePages.size()) {
    request.choice.codePage = languages_.codePages[static_cast<std::size_t>(chosen)];
  }
  // Width and height are sent as the fields' text, after any clamp applied when focus left them.
  request.width = fromQt(txtPrintableWidth_->text());
  request.height = fromQt(txtPrintableHeigh_->text());
  return request;
}

// Printing goes through the subclass's print, so each variant keeps its own printing path and
// builds the same request.
void TPrintTextLabelForm::btnPrintClick() { print(request()); }

T_frmPrintTextLabel::T_frmPrintTextLabel(App& app, QWidget* parent, const std::string& maxWidth)
    : TPrintTextLabelForm(app, parent, maxWidth, "T_frmPrintTextLabel", LanguageCaptions::kCommonTexts) {}

// The common label dialog prints through PrintTextLabel and previews through
// LabelDialogPreviewJob.
void T_frmPrintTextLabel::print(const LabelPrintRequest& request) { PrintTextLabel(app_, request); }

PreviewJob T_frmPrintTextLabel::previewJob(const LabelPrintRequest& request) {
  return LabelDialogPreviewJob(app_, request);
}

T_frmPrintTextLabelCpclRowanbt::T_frmPrintTextLabelCpclRowanbt(App& app, QWidget* parent, const std::string& maxWidth)
    : TPrintTextLabelForm(app, parent, maxWidth, "T_frmPrintTextLabelCpclRowanbt", LanguageCaptions::kDesigned) {}

// This variant prints through PrintTextLabelRowan and previews through RowanDialogPreviewJob, with
// the same request.
void T_frmPrintTextLabelCpclRowanbt::print(const LabelPrintRequest& request) { PrintTextLabelRowan(app_, request); }

PreviewJob T_frmPrintTextLabelCpclRowanbt::previewJob(const LabelPrintRequest& request) {
  return RowanDialogPreviewJob(app_, request);
}

}  // namespace vorn::ui
