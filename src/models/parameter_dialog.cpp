/*
 * Chooses which parameter-setting dialog and settings exchange a base model uses. It tests the
 * name against per-family type-list keys in the fixed order of kRules, and the first list holding
 * the name decides. An unmatched model gets rule 20, the Poplar dialog with block exchange.
 */
#include "models/parameter_dialog.h"

#include "core/text_helpers.h"
#include "models/product_data.h"
#include "models/type_list.h"

namespace vorn {

namespace {

struct DispatchRule {
  int rule;
  std::string_view key;  // type-list key; empty: decided by a compiled-in list
  std::string_view family;
  std::string_view dialog;
  SettingsExchange exchange;
};

constexpr SettingsExchange kBlock = SettingsExchange::ParamBlock;

// Order matters: a model in several lists gets the earliest rule. Poplar and Olive share rule 13
// and the Poplar dialog.
constexpr DispatchRule kRules[] = {
    {1, "Holly_NoNetParameterSetting", "Holly_NoNet", "T_frmParaSet_Ash_Beech", kBlock},
    {2, "Spruce_ParameterSetting", "Spruce", "T_frmParaSet_Spruce", kBlock},
    {3, "Rowan_ParameterSetting", "Rowan", "T_frmParaSet_Rowan", SettingsExchange::NumericKeys},
    {4, "Teak_ParameterSetting", "Teak", "T_frmParaSet_Teak", kBlock},
    {5, "Linden_ParameterSetting", "Linden", "T_frmParaSet_Linden", kBlock},
    {6, "Cypress_ParameterSetting", "Cypress", "T_frmParaSet_Cypress", kBlock},
    {7, "Elm_ParameterSetting", "Elm", "T_frmParaSet_Elm", kBlock},
    {8, "Hazel_ParameterSetting", "Hazel", "T_frmParaSet_Hazel", kBlock},
    {9, "Walnut_ParameterSetting", "Walnut", "T_frmParaSet_Walnut", kBlock},
    {10, "Maple_ParameterSetting", "Maple", "T_frmParaSet_Maple", SettingsExchange::NamedValues},
    {11, "Larch_ParameterSetting", "Larch", "T_frmParaSet_Larch", kBlock},
    {12, "Yew_ParameterSetting", "Yew", "T_frmParaSet_Yew", kBlock},
    {13, "Poplar_ParameterSetting", "Poplar", "T_frmParaSet_Poplar", kBlock},
    {13, "Olive_ParameterSetting", "Olive", "T_frmParaSet_Poplar", kBlock},
    {14, "Quince_ParameterSetting", "Quince", "T_frmParaSet_Quince", kBlock},
    {15, "Willow_ParameterSetting", "Willow", "T_frmParaSet_Willow", kBlock},
    {16, "Holly_ParameterSetting", "Holly", "T_frmParaSet_Ash", kBlock},
    {17, "", "Alder", "T_frmParaSet_Alder", SettingsExchange::NumericKeys},
    {18, "Pine_ParameterSetting", "Pine", "T_frmParaSet_Pine", kBlock},
    {19, "Oak_ParameterSetting", "Oak", "T_frmParaSet_Oak", SettingsExchange::NamedValues},
};

}  // namespace

ParameterDialogChoice ChooseParameterDialog(std::string_view prtBasName, FilesIni& files) {
  for (const auto& rule : kRules) {
    // Rule 17 has no key and tests the compiled-in kAlderModels instead; each other rule reads its
    // key afresh on every call.
    const std::string list = rule.key.empty() ? std::string(kAlderModels) : ReadTypeListKey(files, rule.key);
    if (InList(prtBasName, list)) {
      // For rule 13 the matched list is the Poplar and Olive lists joined by "   ,", whichever of
      // the two matched.
      const std::string matched = rule.rule == 13 ? ReadTypeListKey(files, "Poplar_ParameterSetting") + "   ," +
                                                        ReadTypeListKey(files, "Olive_ParameterSetting")
                                                  : list;
      return {rule.rule, rule.family, rule.dialog, rule.exchange, matched};
    }
    // TamarackBT has the Hazel dialog by name.
    if (rule.rule == 8 && prtBasName == kModelTamarackBt) return {rule.rule, rule.family, rule.dialog, rule.exchange};
  }
  return {20, "Poplar", "T_frmParaSet_Poplar", kBlock};
}

}  // namespace vorn
