#pragma once

#include "ui/params/para_set_family_form.h"

class QPushButton;
class QTimer;

namespace vorn::ui {

// The parameter dialog of the Oak printers (settings by name), with the save
// and load of its settings to a file for the models that have them.
class T_frmParaSet_Oak : public TParaSetFamilyForm {
  Q_OBJECT

 public:
  explicit T_frmParaSet_Oak(App& app, QWidget* parent = nullptr);

 private:
  void InitLanguage() override;
  void PrepareForModel() override;
  ParaStepOutcome ReadSettings() override;
  void setReadEnabled(bool enabled);
  void btnSaveClick();
  void btnLoadClick();

  QPushButton* btnSave_;
  QPushButton* btnLoad_;
  // Clears the status line a while after the read has ended.
  QTimer* tmStatus_;
  QTimer* tmA_;
};

}  // namespace vorn::ui
