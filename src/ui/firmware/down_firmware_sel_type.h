#pragma once

#include <QDialog>
#include <string>

#include "app/app.h"
#include "models/choice_pairs.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vorn::ui {

// The choice of the firmware update method: "DFU 01" (the printer's update
// mode) or "BIN 01" (the packet updater). Made for one decision, shown
// modally; the caller reads `chosen` and `chosenName` afterwards.
class TfrmDownFirmwareSelType : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmDownFirmwareSelType(App& app, QWidget* parent = nullptr);

  // Preselects the kind the printer reported (by name) and, with `lock`,
  // keeps the user from changing it; the supported-method line names it.
  void showReportedKind(const std::string& name, bool lock);

  [[nodiscard]] bool chosen() const { return chosen_; }
  [[nodiscard]] const std::string& chosenName() const { return chosenName_; }
  [[nodiscard]] const std::string& reportedName() const { return reportedName_; }

 private:
  void buildControls();
  void setTexts();
  void showSupportedMethod();
  void btnOkClick();

  App& app_;
  PairList kinds_;
  bool chosen_ = false;
  std::string chosenName_;
  std::string reportedName_;

  QLineEdit* edtLbl_DFirmwareType_ = nullptr;
  QComboBox* cmbDownFirmwareType_ = nullptr;
  QLineEdit* edtSupport_DFirmwareType_ = nullptr;
  QPushButton* btnOk_ = nullptr;
  QPushButton* btnCancel_ = nullptr;
};

}  // namespace vorn::ui
