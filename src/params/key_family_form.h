#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "models/choice_list.h"
#include "models/choice_pairs.h"
#include "params/key_settings.h"

namespace vorn {

// The controls of a numeric-key family without a window: the items of each
// list (by setting name), the pair list behind a list whose texts stand for
// ids, and the value of every setting.
struct KeyFamilyForm {
  std::map<std::string, ChoiceList, std::less<>> lists;
  std::map<std::string, PairList, std::less<>> pairs;
  SettingValues values;

  // The items of a setting's list; none for a setting without a list.
  const ChoiceList* list(std::string_view name) const;
  // The value of a setting; empty when it has none.
  std::string value(std::string_view name) const;
};

// Puts a list setting into the form: its items, the first one as its value.
void PutListSetting(KeyFamilyForm& form, std::string_view name, ChoiceList list);
// Puts a list whose texts stand for the ids of `pairs`.
void PutPairSetting(KeyFamilyForm& form, std::string_view name, PairList pairs);
// The items "first" to "last", the first selected.
ChoiceList NumberItems(int first, int last);

// What the control shows for the key's value; nothing when the control has no
// place for it (a list lacks the item), so the control keeps what it showed.
std::optional<std::string> KeyValueToControl(const KeySetting& setting, const KeyValue& value,
                                             const KeyFamilyForm& form);

// The key's value for what the control holds; nothing when the control holds
// no valid value for it (not an item of its list, not a whole number within
// its limits, beyond what the key's form can carry).
std::optional<KeyValue> ControlToKeyValue(const KeySetting& setting, std::string_view text, const KeyFamilyForm& form);

}  // namespace vorn
