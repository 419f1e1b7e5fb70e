/*
 * Picks the SettingsFamily for a parameter dialog class name: four fixed names map to their own
 * families, any other name is looked up among the block-table members, and an unknown name gives
 * nullptr.
 */
#include <memory>

#include "params/alder_family.h"
#include "params/block_family.h"
#include "params/named_value_family.h"
#include "params/rowan_family.h"
#include "params/settings_engine.h"

namespace vorn {

// Each family's dialog, as the main window's dispatch names it.
std::unique_ptr<SettingsFamily> MakeSettingsFamily(std::string_view dialog, const FamilyContext& context) {
  if (dialog == "T_frmParaSet_Oak") return MakeOakFamily(context);
  if (dialog == "T_frmParaSet_Maple") return MakeMapleFamily(context);
  if (dialog == "T_frmParaSet_Rowan") return std::make_unique<RowanFamily>(context);
  if (dialog == "T_frmParaSet_Alder") return std::make_unique<AlderFamily>(context);
  if (const BlockMember* member = FindBlockMember(dialog)) return std::make_unique<BlockFamily>(*member, context);
  return nullptr;
}

}  // namespace vorn
