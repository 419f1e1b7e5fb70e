/*
 * Passes the dialog's name and the read-failure action BlockReadFailureAction picks for it to the
 * family form, which reads when the window is shown and closes after a write.
 */
#include "ui/params/para_set_block.h"

#include "params/block_family.h"

namespace vorn::ui {

TParaSetBlockForm::TParaSetBlockForm(App& app, const std::string& dialog, QWidget* parent)
    : TParaSetFamilyForm(app, dialog.c_str(),
                         {ReadMoment::kFormShow, BlockReadFailureAction(dialog), AfterSetAction::kCloseDialog},
                         FirstQuestions::kNone, parent) {}

}  // namespace vorn::ui
