/*
 * Builds a ChoiceModelLists by copying each product-data constant into its own string, so
 * option-list code receives all the model lists as one value.
 */
#include "models/choice_model_lists.h"

#include "models/product_data.h"

namespace vorn {

ChoiceModelLists ProductChoiceModelLists() {
  // Designated initializers must follow the struct's declaration order, so a new field goes here
  // in the same place as in the header.
  return ChoiceModelLists{
      .advancedSettingsModeModels = std::string(kModelsWithAdvancedModeChoice),
      .countTo255Models = std::string(kNamesWithAntiStick255),
      .printSpeed4Models = std::string(kModelsCappedAtSpeed4),
      .printSpeed4Model = std::string(kModelCappedAtSpeed4),
      .rowanCodePageTableAModels = std::string(kModelsWithRowanCodePagesA),
      .rowanCodePageTableBModels = std::string(kModelsWithRowanCodePagesB),
  };
}

}  // namespace vorn
