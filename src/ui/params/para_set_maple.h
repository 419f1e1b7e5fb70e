#pragma once

#include "ui/params/para_set_family_form.h"

namespace vorn::ui {

// The parameter dialog of the Maple printers (settings by name, the older and smaller set).
class T_frmParaSet_Maple : public TParaSetFamilyForm {
  Q_OBJECT

 public:
  explicit T_frmParaSet_Maple(App& app, QWidget* parent = nullptr)
      : TParaSetFamilyForm(app, "T_frmParaSet_Maple",
                           {ReadMoment::kFormShow, ReadFailureAction::kStayOpen, AfterSetAction::kCloseDialog},
                           FirstQuestions::kNone, parent) {}
};

}  // namespace vorn::ui
