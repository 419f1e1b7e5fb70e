/*
 * Maps a dialog class name to a new parameter dialog. The four named dialogs are checked first;
 * any other name found among the block members gets the shared block form, and an unknown name
 * gives a null pointer.
 */
#include "ui/params/parameter_dialogs.h"

#include <QDialog>

#include "params/block_members.h"
#include "ui/params/para_set_alder.h"
#include "ui/params/para_set_block.h"
#include "ui/params/para_set_maple.h"
#include "ui/params/para_set_oak.h"
#include "ui/params/para_set_rowan.h"

namespace vorn::ui {

std::unique_ptr<QDialog> MakeParameterDialog(std::string_view dialog, App& app, QWidget* parent) {
  if (dialog == "T_frmParaSet_Oak") return std::make_unique<T_frmParaSet_Oak>(app, parent);
  if (dialog == "T_frmParaSet_Maple") return std::make_unique<T_frmParaSet_Maple>(app, parent);
  if (dialog == "T_frmParaSet_Rowan") return std::make_unique<T_frmParaSet_Rowan>(app, parent);
  if (dialog == "T_frmParaSet_Alder") return std::make_unique<T_frmParaSet_Alder>(app, parent);
  // The block dialogs share one form class, which is given the dialog's own name.
  if (FindBlockMember(dialog) != nullptr) return std::make_unique<TParaSetBlockForm>(app, std::string(dialog), parent);
  return nullptr;
}

}  // namespace vorn::ui
