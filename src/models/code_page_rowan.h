#pragma once

#include <string_view>

#include "models/choice_model_lists.h"
#include "models/choice_pairs.h"

namespace vorn {

// The code pages of the Rowan parameter dialog: clears `pairs` and fills it
// with table A when the base model is in `lists.rowanCodePageTableAModels`,
// else table B when it is in `lists.rowanCodePageTableBModels`, else table C.
// Nothing happens when the list does not exist.
void FillRowanCodePages(PairList* pairs, std::string_view prtBasName, const ChoiceModelLists& lists);

}  // namespace vorn
