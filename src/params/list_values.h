#pragma once

#include "models/choice_list.h"

namespace vorn {

// Selects the item at `index`, the position a stored value stands for; a
// value outside the list's items selects the first item (none in an empty
// list), so writing then sends the first item's value.
void SelectItemOrFirst(ChoiceList& list, int index);

}  // namespace vorn
