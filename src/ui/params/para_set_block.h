#pragma once

#include <string>

#include "ui/params/para_set_family_form.h"

namespace vorn::ui {

// The window of the eighteen parameter-block dialogs: one class, its object
// name the dialog's ("T_frmParaSet_Larch"), its settings those its family
// keeps in the block. A failed read closes the window (Spruce keeps it open
// with the set button disabled); a check that refuses the values keeps it
// open for a correction; after a write it closes.
class TParaSetBlockForm : public TParaSetFamilyForm {
  Q_OBJECT

 public:
  TParaSetBlockForm(App& app, const std::string& dialog, QWidget* parent = nullptr);
};

}  // namespace vorn::ui
