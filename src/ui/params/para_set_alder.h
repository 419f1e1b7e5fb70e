#pragma once

#include "ui/params/para_set_family_form.h"

namespace vorn::ui {

// The parameter dialog of the Alder printers (numbered key records).
class T_frmParaSet_Alder : public TParaSetFamilyForm {
  Q_OBJECT

 public:
  explicit T_frmParaSet_Alder(App& app, QWidget* parent = nullptr)
      : TParaSetFamilyForm(app, "T_frmParaSet_Alder",
                           {ReadMoment::kFormShow, ReadFailureAction::kStayOpen, AfterSetAction::kCloseDialog},
                           FirstQuestions::kNone, parent) {}
};

}  // namespace vorn::ui
