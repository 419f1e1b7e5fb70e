#pragma once

#include "ui/params/para_set_family_form.h"

namespace vorn::ui {

// The parameter dialog of the Rowan printers (numbered key records).
class T_frmParaSet_Rowan : public TParaSetFamilyForm {
  Q_OBJECT

 public:
  explicit T_frmParaSet_Rowan(App& app, QWidget* parent = nullptr)
      : TParaSetFamilyForm(app, "T_frmParaSet_Rowan",
                           {ReadMoment::kFormShow, ReadFailureAction::kDisableSet, AfterSetAction::kCloseDialog},
                           FirstQuestions::kNone, parent) {}
};

}  // namespace vorn::ui
