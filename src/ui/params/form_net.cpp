/*
 * Builds the Ethernet settings page as four hand-placed rows (the DHCP list, then the IP address,
 * subnet mask and gateway as four three-character fields each) and registers each row with rows_
 * so PrepareForModel can size and stack them. Reading goes through a fresh channel: ReadSettings
 * fills an EthernetFields from what the controls show, lets ReadEthernetSettings overwrite it,
 * then shows it. ReplacePrintSetting sends what fields() collects from the controls. The
 * constructor calls RunFormCreate last, once every control and the DHCP connection exist.
 */
#include "ui/params/form_net.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "ui/common/qt_text.h"
#include "ui/params/param_widgets.h"

namespace vorn::ui {

namespace {

// Each address part accepts at most three characters and is drawn 44 pixels wide.
constexpr int kAddressFieldLength = 3;
constexpr int kAddressFieldWidth = 44;
// The stored layout (kept in debug mode): the rows' left edge and first top,
// their pitch and the page's size.
constexpr int kRowLeft = 8;
constexpr int kRowTop = 8;
constexpr int kStoredRowPitch = 32;
constexpr int kStoredPageWidth = 460;
// Four rows at the stored pitch: 8 + 4 × 32 = 136, plus the margin kept below the rows.
constexpr int kStoredPageHeight = kRowTop + 4 * kStoredRowPitch + kPageMarginBelowRows;

// The row's layout comes back through the reference; zero margins keep the row's widgets flush
// with the point the row is moved to.
QWidget* NewRow(QWidget* page, QHBoxLayout*& layout) {
  auto* row = new QWidget(page);
  layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  return row;
}

// Part i goes to edit i, in order, so the first edit shows the first part of the address.
void ShowAddress(const AddressFields& fields, const std::array<QLineEdit*, 4>& edits) {
  for (std::size_t i = 0; i < edits.size(); ++i) edits[i]->setText(toQt(fields[i]));
}

// Takes each edit's text as typed; nothing is checked here.
AddressFields AddressOf(const std::array<QLineEdit*, 4>& edits) {
  AddressFields fields;
  for (std::size_t i = 0; i < edits.size(); ++i) fields[i] = fromQt(edits[i]->text());
  return fields;
}

}  // namespace

TFormNet::TFormNet(App& app, QWidget* parent)
    : TParaSetForm(app, "TFormNet", {ReadMoment::kFormCreate, ReadFailureAction::kStayOpen, AfterSetAction::kStayOpen},
                   parent) {
  // The minimum size keeps the hand-placed rows in view before PrepareForModel sizes the page.
  page_ = new QWidget(this);
  page_->setObjectName("pnlNet");
  page_->setMinimumSize(kStoredPageWidth, kStoredPageHeight);

  QHBoxLayout* dhcpLayout = nullptr;
  QWidget* dhcpRow = NewRow(page_, dhcpLayout);
  lblDHCP_ = new QLabel(dhcpRow);
  lblDHCP_->setObjectName("lblDHCP");
  cmbDHCP_ = new QComboBox(dhcpRow);
  cmbDHCP_->setObjectName("cmbDHCP");
  for (std::string_view item : kDhcpItems) cmbDHCP_->addItem(QString::fromLatin1(item.data(), item.size()));
  // The list starts on the kDhcpOn item until a read replaces it.
  cmbDHCP_->setCurrentIndex(kDhcpOn);
  dhcpLayout->addWidget(lblDHCP_);
  dhcpLayout->addWidget(cmbDHCP_);
  dhcpLayout->addStretch();

  // The order matters: PrepareForModel pairs row i of rows_ with its label list in the same order
  // (DHCP, IP, subnet, gateway).
  const std::array<QWidget*, 4> rowWidgets = {
      dhcpRow,
      addressRow("lblIPAddress", lblIPAddress_, txtIP_, "txtIP"),
      addressRow("lblSubnet", lblSubnet_, txtSubnet_, "txtSubnet"),
      addressRow("lblDefautGateway", lblDefautGateway_, txtGateway_, "txtGateway"),
  };
  for (std::size_t i = 0; i < rowWidgets.size(); ++i) {
    QWidget* row = rowWidgets[i];
    // Row i stands at y = 8 + 32 × i, so the gateway row (i = 3) starts at y = 104.
    row->move(kRowLeft, kRowTop + static_cast<int>(i) * kStoredRowPitch);
    // Each row's only control is its row widget; PrepareForModel takes it back from
    // Controls.front().
    rows_.AddRow(std::make_unique<TObj_Ult_PrtPara>()).AddControl(RowControl(*row));
  }

  auto* buttons = new QHBoxLayout;
  // The stretch pushes the set and close buttons to the right.
  buttons->addStretch();
  buttons->addWidget(&btnSet());
  buttons->addWidget(&btnClose());
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(page_);
  layout->addLayout(buttons);

  // User changes of the list then enable or disable the address fields at once.
  connect(cmbDHCP_, &QComboBox::currentIndexChanged, this, &TFormNet::cmbDHCPChange);
  RunFormCreate();
}

// Fills label and edits through the references, so the members are set when the call returns. The
// edits are named from the prefix and a 1-based number, e.g. "txtIP1" to "txtIP4", with a "."
// label between each pair (three dots in all).
QWidget* TFormNet::addressRow(const char* labelName, QLabel*& label, AddressEdits& edits, const char* editPrefix) {
  QHBoxLayout* layout = nullptr;
  QWidget* row = NewRow(page_, layout);
  label = new QLabel(row);
  label->setObjectName(labelName);
  layout->addWidget(label);
  for (std::size_t i = 0; i < edits.size(); ++i) {
    if (i > 0) layout->addWidget(new QLabel(".", row));
    auto* edit = new QLineEdit(row);
    edit->setObjectName(QString("%1%2").arg(editPrefix).arg(i + 1));
    edit->setMaxLength(kAddressFieldLength);
    edit->setFixedWidth(kAddressFieldWidth);
    edit->setAlignment(Qt::AlignCenter);
    layout->addWidget(edit);
    edits[i] = edit;
  }
  layout->addStretch();
  return row;
}

void TFormNet::InitLanguage() {
  setWindowTitle(LangText("FormNet_Caption"));
  lblDHCP_->setText(LangText("FormParaSet_118_lblDHCP"));
  lblIPAddress_->setText(LangText("FormParaSet_118_lblIPAddress"));
  lblSubnet_->setText(LangText("FormParaSet_118_lblSubnet"));
  lblDefautGateway_->setText(LangText("FormParaSet_118_lblDefautGateway"));
}

// Example: captions 60 and 90 pixels wide give all four labels 90 pixels, so the address fields
// line up in one column.
void TFormNet::PrepareForModel() {
  // The labels form one column as wide as the widest caption.
  const std::array<QLabel*, 4> labels = {lblDHCP_, lblIPAddress_, lblSubnet_, lblDefautGateway_};
  int labelWidth = 0;
  for (QLabel* label : labels) labelWidth = std::max(labelWidth, label->sizeHint().width());
  int rowWidth = 0;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    labels[i]->setFixedWidth(labelWidth);
    TObj_Ult_PrtPara& row = *rows_.Rows()[i];
    // Relies on the constructor having made the row widget the row's first control.
    auto* rowWidget = static_cast<QWidget*>(row.Controls.front());
    rowWidget->resize(rowWidget->sizeHint());
    // The row takes its name from the translated caption, so it must run after InitLanguage has
    // set the labels.
    row.RowName = fromQt(labels[i]->text());
    row.RowHeight = rowWidget->height();
    rowWidth = std::max(rowWidth, rowWidget->width());
  }
  // When rows are stacked, the page is as wide as the widest row plus the left margin on both
  // sides.
  if (StacksRows(app().modes)) page_->setMinimumWidth(kRowLeft * 2 + rowWidth);
  ArrangePage(rows_, kRowTop, *page_);
}

// The read starts from what the controls show; on failure nothing on screen changes.
ParaStepOutcome TFormNet::ReadSettings() {
  EthernetFields read = fields();
  const std::unique_ptr<KeyChannel> channel = MakeChannel();
  if (!ReadEthernetSettings(*channel, app().printer.PrtBasName, read)) return ParaStepOutcome::Failed();
  showFields(read);
  // Called directly because setCurrentIndex signals only when the index changes, and the address
  // fields must match the list either way.
  cmbDHCPChange();
  return ParaStepOutcome::Done();
}

// Sends exactly what the controls show, over a channel made for this one call.
ParaStepOutcome TFormNet::ReplacePrintSetting() {
  const std::unique_ptr<KeyChannel> channel = MakeChannel();
  const bool sent = SetEthernetSettings(*channel, app().printer.PrtBasName, fields());
  return sent ? ParaStepOutcome::Done() : ParaStepOutcome::Failed();
}

void TFormNet::cmbDHCPChange() {
  const bool enabled = AddressFieldsEnabled(cmbDHCP_->currentIndex());
  for (const AddressEdits* edits : {&txtIP_, &txtSubnet_, &txtGateway_}) {
    for (QLineEdit* edit : *edits) edit->setEnabled(enabled);
  }
}

EthernetFields TFormNet::fields() const {
  // The member order is the DHCP index, then IP, mask and gateway.
  return {cmbDHCP_->currentIndex(), AddressOf(txtIP_), AddressOf(txtSubnet_), AddressOf(txtGateway_)};
}

void TFormNet::showFields(const EthernetFields& fields) {
  cmbDHCP_->setCurrentIndex(fields.dhcpIndex);
  ShowAddress(fields.ip, txtIP_);
  ShowAddress(fields.mask, txtSubnet_);
  ShowAddress(fields.gateway, txtGateway_);
}

}  // namespace vorn::ui
