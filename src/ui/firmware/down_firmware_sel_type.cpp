/*
 * Builds the modal dialog that picks a firmware update method from a combo box of
 * language-dependent kind texts. The constructor builds the kind pairs first, then the controls
 * that list them, then the texts. setTexts ends in showSupportedMethod, so the combo box must
 * already exist. showReportedKind may preselect and lock a kind; btnOkClick maps the shown text
 * back to its id and only then records the choice and accepts, while Cancel rejects and leaves
 * `chosen` false.
 */
#include "ui/firmware/down_firmware_sel_type.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "core/text_helpers.h"
#include "models/option_lists.h"
#include "ui/common/lang_font.h"
#include "ui/common/named_widgets.h"
#include "ui/common/qt_text.h"
#include "ui/params/param_widgets.h"

namespace vorn::ui {

namespace {

// Minimum width of the supported-method line, which spans both grid columns.
constexpr int kSupportLineWidth = 360;

}  // namespace

TfrmDownFirmwareSelType::TfrmDownFirmwareSelType(App& app, QWidget* parent) : QDialog(parent), app_(app) {
  setObjectName("TfrmDownFirmwareSelType");
  setModal(true);
  // The pairs hold each kind's id with its text in the current language; buildControls fills the
  // combo box from them, so this must run first.
  BuildFirmwareTypePairs(&kinds_, [this](std::string_view key) { return app_.ReadLangText(key); });
  buildControls();
  setTexts();
}

void TfrmDownFirmwareSelType::buildControls() {
  auto* grid = new QGridLayout(this);
  edtLbl_DFirmwareType_ = Named(new QLineEdit(this), "edtLbl_DFirmwareType");
  cmbDownFirmwareType_ = Named(new QComboBox(this), "cmbDownFirmwareType");
  for (const ChoicePair& kind : kinds_) cmbDownFirmwareType_->addItem(toQt(kind.text));
  // Index -1 leaves nothing selected, so the support line shows the prompt and OK fails its lookup
  // until a kind is picked by the user or by showReportedKind.
  cmbDownFirmwareType_->setCurrentIndex(-1);
  edtSupport_DFirmwareType_ = Named(new QLineEdit(this), "edtSupport_DFirmwareType");
  edtSupport_DFirmwareType_->setMinimumWidth(kSupportLineWidth);
  for (QLineEdit* edit : {edtLbl_DFirmwareType_, edtSupport_DFirmwareType_}) {
    edit->setReadOnly(true);
    SetEditReadOnly(*edit);
  }
  // The caption edit stands in for a label.
  edtLbl_DFirmwareType_->setFrame(false);
  grid->addWidget(edtLbl_DFirmwareType_, 0, 0);
  grid->addWidget(cmbDownFirmwareType_, 0, 1);
  grid->addWidget(edtSupport_DFirmwareType_, 1, 0, 1, 2);

  btnOk_ = Button("btnOk", this);
  btnCancel_ = Button("btnCancel", this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnOk_);
  buttons->addWidget(btnCancel_);
  grid->addLayout(buttons, 2, 0, 1, 2);

  connect(btnOk_, &QPushButton::clicked, this, &TfrmDownFirmwareSelType::btnOkClick);
  connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmDownFirmwareSelType::setTexts() {
  const auto lang = [this](const char* key) { return toQt(app_.ReadLangText(key)); };
  setWindowTitle(lang("Lang_All_00210020_11"));
  btnOk_->setText(lang("Lang_All_00010007_11"));
  btnCancel_->setText(lang("Lang_All_00010008_11"));
  edtLbl_DFirmwareType_->setText(lang("Lang_All_00210018_11"));
  showSupportedMethod();
  ApplyLangFont(*this, app_.texts.font());
}

void TfrmDownFirmwareSelType::showReportedKind(const std::string& name, bool lock) {
  reportedName_ = name;
  // An unknown name leaves the selection and the enabled state as they were, though reportedName_
  // still records it.
  const auto [found, text] = PairTextById(name, &kinds_);
  if (found) {
    cmbDownFirmwareType_->setCurrentText(toQt(text));
    // The combo box is locked only when the reported kind was found, so an unknown kind never
    // leaves the user without a choice.
    if (lock) cmbDownFirmwareType_->setEnabled(false);
  }
  showSupportedMethod();
}

// The line names the selected kind, or asks for a choice while none is selected.
void TfrmDownFirmwareSelType::showSupportedMethod() {
  if (cmbDownFirmwareType_->currentIndex() < 0) {
    edtSupport_DFirmwareType_->setText(toQt(app_.ReadLangText("Lang_All_00210029_11")));
    return;
  }
  // The selected kind's text replaces only the first "{0}" of the template.
  edtSupport_DFirmwareType_->setText(toQt(
      ReplaceFirst(app_.ReadLangText("Lang_All_00210028_11"), "{0}", fromQt(cmbDownFirmwareType_->currentText()))));
}

void TfrmDownFirmwareSelType::btnOkClick() {
  // The lookup goes from the visible text back to the id, so it fails while nothing is selected.
  const auto [found, name] = PairIdByText(fromQt(cmbDownFirmwareType_->currentText()), &kinds_);
  if (!found) {
    // The dialog stays open after this box, so the user can still pick a kind or cancel.
    app_.messages.ShowInfoBox(
        ReplaceFirst(app_.ReadLangText("Lang_All_00010014_11"), "{0}", app_.ReadLangText("Lang_All_00210019_11")));
    return;
  }
  // The flag and name are set before accept so the caller can read them once exec returns.
  chosen_ = true;
  chosenName_ = name;
  accept();
}

}  // namespace vorn::ui
