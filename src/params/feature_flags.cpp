/*
 * Builds a FeatureFlags for the selected printer. Each code of kFeatureFunctionCodes is asked of
 * the commands plug-in once, and the answer is stored at that code's position, so value() finds a
 * code's slot by searching the same table. The named flags are then derived from those answers,
 * most of them widened by compiled-in model or name lists, so a listed model gets a row even when
 * the plug-in answers 0.
 */
#include "params/feature_flags.h"

#include <algorithm>

#include "core/text_helpers.h"
#include "models/product_data.h"

namespace vorn {

namespace {

// The anti-stick flag of the numeric-key dialogs: never for one listed name,
// always for a listed name of the list, otherwise as the model is listed.
bool keyAntiStickOf(std::string_view prtDefName, std::string_view prtBasName) {
  // The exclusion is tested before the list, so this name gets false even if the list also holds
  // it.
  if (prtDefName == kNameWithoutKeyAntiStick) return false;
  if (InList(prtDefName, kModelsWithKeyAntiStick)) return true;
  return InList(prtBasName, kModelsWithKeyAntiStick);
}

}  // namespace

int FeatureFlags::value(std::string_view code) const {
  const auto* at = std::find(kFeatureFunctionCodes.begin(), kFeatureFunctionCodes.end(), code);
  // A code missing from the table answers 0, the same as an unsupported one, so supported() is
  // false for it.
  if (at == kFeatureFunctionCodes.end()) return 0;
  return values[static_cast<std::size_t>(at - kFeatureFunctionCodes.begin())];
}

FeatureFlags ComputeFeatureFlags(std::string_view prtDefName, std::string_view prtBasName,
                                 const CommandsPlugin& plugin) {
  FeatureFlags flags;
  for (std::size_t i = 0; i < kFeatureFunctionCodes.size(); ++i) {
    flags.values[i] = plugin.GetFunctionValue(kFeatureFunctionCodes[i]);
  }
  const bool alderCutter = prtBasName == kModelAlderCutter;
  flags.oakAntiStickRow = flags.supported("0135000001") || prtBasName == kOemModelWithAntiStick;
  flags.keyAntiStick = keyAntiStickOf(prtDefName, prtBasName);
  flags.antiStickTo255 = flags.supported("0135000052") || InList(prtDefName, kNamesWithAntiStick255);
  flags.rowanCodePageRow = flags.supported("0142020002") || InList(prtBasName, kModelsWithRowanCodePageRow);
  flags.alderPaperTypeRow = flags.supported("0121000001") || alderCutter;
  flags.alderReprintRow = flags.supported("0125000001") || alderCutter;
  flags.alderMinLearnLengthRow = flags.supported("0140000001") || alderCutter;
  // A base model of this list gets 1 whatever the plug-in answered for the code.
  flags.frontLearnConfirmValue = InList(prtBasName, kModelsAlwaysConfirmingFrontLearn) ? 1 : flags.value("0302000001");
  return flags;
}

}  // namespace vorn
