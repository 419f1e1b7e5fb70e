/*
 * Clamps a stored position to a list's items, falling back to first or none.
 */
#include "params/list_values.h"

namespace vorn {

void SelectItemOrFirst(ChoiceList& list, int index) {
  if (list.items.empty()) {
    list.selected = -1;
  } else {
    list.selected = index >= 0 && index < static_cast<int>(list.items.size()) ? index : 0;
  }
}

}  // namespace vorn
