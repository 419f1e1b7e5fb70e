#pragma once

#include <array>

#include "params/ethernet_settings.h"
#include "params/prt_para_rows.h"
#include "ui/params/para_set_form.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace vorn::ui {

// The Ethernet settings dialog: the printer's DHCP switch and its fixed IP
// address, subnet mask and gateway, read when the dialog is created and set
// by its set button, after which it stays open and says nothing.
class TFormNet : public TParaSetForm {
  Q_OBJECT

 public:
  TFormNet(App& app, QWidget* parent = nullptr);

 private:
  using AddressEdits = std::array<QLineEdit*, 4>;

  void InitLanguage() override;
  void PrepareForModel() override;
  ParaStepOutcome ReadSettings() override;
  ParaStepOutcome ReplacePrintSetting() override;

  QWidget* addressRow(const char* labelName, QLabel*& label, AddressEdits& edits, const char* editPrefix);
  // The twelve address fields are enabled exactly when DHCP is off.
  void cmbDHCPChange();
  EthernetFields fields() const;
  void showFields(const EthernetFields& fields);

  QWidget* page_;
  TObj_Ult_PrtParaManage rows_;
  QLabel* lblDHCP_;
  QComboBox* cmbDHCP_;
  QLabel* lblIPAddress_;
  QLabel* lblSubnet_;
  QLabel* lblDefautGateway_;
  AddressEdits txtIP_;
  AddressEdits txtSubnet_;
  AddressEdits txtGateway_;
};

}  // namespace vorn::ui
