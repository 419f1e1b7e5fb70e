/*
 * Shows a modal dialog with the printer's production date, print length and firmware version as
 * caption and value rows. The constructor builds and captions every control, and the first
 * showEvent queues FormShow, which reads the information once over the key channel and fills in
 * the values. The production date row is always built but shown only when ShowsProduceDate allowed
 * it at construction, and the same flag is passed to the read.
 */
#include "ui/info/form_printer_information.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/printer_channel.h"
#include "app/printer_information.h"
#include "ui/common/lang_font.h"
#include "ui/common/qt_text.h"

namespace vorn::ui {

namespace {

// The button stands 6 pixels below the rows, the window ends 6 below it.
constexpr int kGap = 6;

// Each label is parented to the panel, which owns and deletes it; the object name is set for
// lookups by name.
QLabel* Label(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  return label;
}

}  // namespace

T_frmPrinterInformation::T_frmPrinterInformation(App& app, QWidget* parent)
    : QDialog(parent), app_(app), channel_(MakeKeyChannel(app)), showProduceDate_(ShowsProduceDate(app)) {
  setObjectName("T_frmPrinterInformation");
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(kGap);
  // The bottom margin equals kGap, so the window ends 6 pixels below the Close button.
  layout->setContentsMargins(12, 12, 12, kGap);
  pnlPrinterInformation_ = new QWidget(this);
  pnlPrinterInformation_->setObjectName("pnlPrinterInformation");
  auto* rows = new QGridLayout(pnlPrinterInformation_);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setHorizontalSpacing(16);
  lblProduceDate_ = Label("lblProduceDate", pnlPrinterInformation_);
  lblProduceDateV_ = Label("lblProduceDateV", pnlPrinterInformation_);
  lblPrintLength_ = Label("lblPrintLength", pnlPrinterInformation_);
  lblPrintLengthV_ = Label("lblPrintLengthV", pnlPrinterInformation_);
  lblFirmwareVer_ = Label("lblFirmwareVer", pnlPrinterInformation_);
  lblFirmwareVerV_ = Label("lblFirmwareVerV", pnlPrinterInformation_);
  int row = 0;
  // Each pair fills one grid row, caption in column 0 and value in column 1; row advances after
  // each, giving rows 0 to 2.
  for (auto [caption, value] :
       {std::pair{lblProduceDate_, lblProduceDateV_}, std::pair{lblPrintLength_, lblPrintLengthV_},
        std::pair{lblFirmwareVer_, lblFirmwareVerV_}}) {
    // The values can be selected with the mouse so they can be copied.
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    value->setMinimumWidth(160);
    rows->addWidget(caption, row, 0);
    rows->addWidget(value, row++, 1);
  }
  lblProduceDate_->setVisible(showProduceDate_);
  lblProduceDateV_->setVisible(showProduceDate_);
  layout->addWidget(pnlPrinterInformation_);
  btnClose_ = new QPushButton(this);
  btnClose_->setObjectName("btnClose");
  // With auto-default off, the button does not become the dialog's default button when it gets
  // focus.
  btnClose_->setAutoDefault(false);
  layout->addWidget(btnClose_, 0, Qt::AlignRight);
  connect(btnClose_, &QPushButton::clicked, this, &QDialog::accept);

  const auto lang = [this](const char* key) { return toQt(app_.ReadLangText(key)); };
  setWindowTitle(lang("FormPrinterInformation_Caption"));
  lblProduceDate_->setText(lang("FormPrinterInformation_lblProduceDate"));
  lblPrintLength_->setText(lang("FormPrinterInformation_lblPrintLength"));
  // The firmware caption joins the two texts directly, with no separator between them.
  lblFirmwareVer_->setText(toQt(app_.texts.text("Lang_All_00210351_11") + app_.texts.text("Lang_All_00010002_11")));
  btnClose_->setText(toQt(app_.texts.text("_Close")));
}

T_frmPrinterInformation::~T_frmPrinterInformation() = default;

void T_frmPrinterInformation::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // showEvent runs each time the window is shown; the flag lets only the first showing start a
  // read.
  if (shown_) return;
  shown_ = true;
  // Read once the window is on the screen, so it paints while the printer answers.
  QTimer::singleShot(0, this, &T_frmPrinterInformation::FormShow);
}

void T_frmPrinterInformation::FormShow() {
  ApplyLangFont(*this, app_.texts.font());
  // The values are cleared first, so a failed read leaves them empty instead of showing
  // placeholder text.
  for (QLabel* value : {lblProduceDateV_, lblPrintLengthV_, lblFirmwareVerV_}) value->clear();
  // Close is disabled for the length of the read and enabled again whether or not the read
  // succeeds.
  btnClose_->setEnabled(false);
  const std::optional<PrinterInformation> information = ReadPrinterInformation(app_, *channel_, showProduceDate_);
  btnClose_->setEnabled(true);
  // Without information the cleared values stay empty; any message about the failure is left to
  // ReadPrinterInformation.
  if (!information) return;
  lblProduceDateV_->setText(toQt(information->produceDate));
  lblPrintLengthV_->setText(toQt(information->printLength));
  lblFirmwareVerV_->setText(toQt(information->firmwareVersion));
}

}  // namespace vorn::ui
