/*
 * Defines the compiled-in tables behind the product data declarations: the 44 type-list
 * completions, the two alias tables and the USB identity rules. Each table is a function-local
 * static constexpr array returned as a span, so callers share one storage that lives as long as
 * the program and is never copied or freed. MatchingUsbIdentityRule holds the only logic here, a
 * first-match scan over the identity rules.
 */
#include "models/product_data.h"

#include <array>

#include "core/text_helpers.h"

namespace vorn {

std::span<const TypeListCompletion> TypeListCompletions() {
  // Every key is distinct, so a lookup that stops at the first key match, as the type-list hook
  // does, finds at most one completion per key. The declared size must cover every entry, since a
  // shorter list would leave empty keys at the end.
  static constexpr std::array<TypeListCompletion, 44> kCompletions = {{
      {"SpruceWithBT", kModelsSpruceWithBluetooth},
      {"Spruce_ParameterSetting", kModelsSpruceDialog},
      {"GetProduceDateByGDS", kModelsProduceDateByNamedValue},
      {"Oak_ParameterSetting", kModelsOakDialog},
      {"IPS5", kModelsTopSpeed5},
      {"PaperWidth108", kModelsPaperWidth108},
      {"GDS", kModelsWithNamedValues},
      {"HaveTwoProtocol", kModelsWithTwoProtocols},
      {"IsGeneralDL", kModelsWithGeneralDownload},
      {"x1", kModelsWithUserFontDownload},
      {"UseVectorFont", kModelsWithVectorFont},
      {"IsbtnDLF", kModelsWithFileManagement},
      {"IsbtnDLFile", kModelsWithFileDownload},
      {"IsbtnGDL", kModelsWithSectionedFirmware},
      {"IsbtnLabelSensorPrintImage", kModelsWithSensorImagePrint},
      {"IsbtnPrinterStatus", kModelsWithPrinterStatus},
      {"OakMaple_PrinterStatus", kModelsWithNamedValueStatus},
      {"PackageSize4096", kModelsWithPackageSize4096},
      {"HaveEPL", kModelsWithEpl},
      {"FTN_PaperWidth_1", kModelsPaperWidth72},
      {"IsbtnCommandTest", kModelsWithCommandTest},
      {"IsbtnFrontLearn", kModelsWithFrontLearn},
      {"Rowan_ParameterSetting", kModelsRowanDialog},
      {"Rowan_Mileage", kModelsWithMileage},
      {"Rowan_AutoLearn", kModelsWithKeyAutoLearn},
      {"Rowan_DfuMode", kModelsWithKeyDfuMode},
      {"Rowan_PrintSelf", kModelsWithKeySelfTest},
      {"Rowan_FactorySetting", kModelsWithKeyFactoryReset},
      {"Rowan_PrintTextLanguageDisable", kModelsWithoutPrintTextLanguage},
      {"FTN_PrintTextLanguage_NotVisible", kModelsWithoutPrintTextLanguageChoice},
      {"FTN_Dfu_Head_BinType1", kModelsWithOtaEnterCommand},
      {"FTN_Dfu_UpdateMethod1", kModelsReportingUpdateMethod},
      {"Rowan_WithBT", kModelsRowanWithBluetooth},
      {"btnPrintText_DoType1", kModelsWithPrintTextDoType1},
      {"FTN_PrintText_Type1", kModelsWithCpclPrintTextLines},
      {"FTN_GetProduceDate_Type1", kModelsWithKeyProduceDate},
      {"FTN_GetFirmwareVer_Type1", kModelsWithKeyFirmwareVersion},
      {"FTN_btnPrintText_Form1", kModelsWithPrintTextForm1},
      {"FTN_PrintText_GetPaperMode", kModelsWithPrintTextPaperMode},
      {"Laurel_PrintText", kModelsWithUtf8PrintText},
      {"Linden_ParameterSetting", kModelsLindenDialog},
      {"NotHaveBT", kModelsWithoutBluetooth},
      {"IPS6", kModelsTopSpeed6},
      {"IPS4", kModelsTopSpeed4},
  }};
  return kCompletions;
}

std::span<const ModelAlias> ToolModelAliases() {
  // Each pair maps a printer name to the printer-library model it stands for, two names per model.
  static constexpr std::array<ModelAlias, 4> kAliases = {{
      {"LR-300", "Laurel"},
      {"LR-300E", "Laurel"},
      {"HW-420", "Chestnut"},
      {"HW-420E", "Chestnut"},
  }};
  return kAliases;
}

std::span<const ModelAlias> EditionCommonAliases() {
  static constexpr std::array<ModelAlias, 3> kAliases = {{
      {"VL-80", "Pine"},
      {"VL-80S", "Pine"},
      {"VL-80U", "Pine"},
  }};
  return kAliases;
}

std::span<const UsbIdentityRule> UsbIdentityRules() {
  // Rules come in pairs per model, with the first variant listed before the second. Order decides
  // the winner because the matcher stops at its first hit. Cypress's first variant has an empty
  // model and records no name, so it keeps its listed name.
  static constexpr std::array<UsbIdentityRule, 4> kRules = {{
      {",Magnolia,", kUsbIdMagnoliaG1, "Magnolia-G1", true, 1},
      {",Magnolia,", kUsbIdMagnoliaG2, "Magnolia-G2", true, 2},
      {",Cypress,", kUsbIdCypress, "", false, 1},
      {",Cypress,", kUsbIdCypressLite, "Cypress Lite", true, 2},
  }};
  return kRules;
}

const UsbIdentityRule* MatchingUsbIdentityRule(std::string_view name, std::string_view identityText) {
  // Example: name "Magnolia" with a text that holds only the second Magnolia identity fails the
  // first rule on identity and returns the Magnolia-G2 rule with pairPlace 2. A name in no rule's
  // list, such as "Fir", falls through to nullptr. A text holding both identities gets the first
  // rule.
  for (const auto& rule : UsbIdentityRules()) {
    if (InList(name, rule.models) && identityText.find(rule.identity) != std::string_view::npos) {
      // The pointer refers to static storage, so it stays valid after the call returns.
      return &rule;
    }
  }
  return nullptr;
}

}  // namespace vorn
