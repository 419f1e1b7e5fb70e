#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "models/choice_list.h"

namespace vorn {

// One choice: the id is what the printer uses, the text what the user sees.
// Either may be empty.
struct ChoicePair {
  std::string id;
  std::string text;

  bool operator==(const ChoicePair&) const = default;
};

// An ordered list of choices; a box shows the texts in this order. A list
// that does not exist is passed as a null pointer: fills and look-ups then do
// nothing and find nothing.
using PairList = std::vector<ChoicePair>;

// Clears the box and adds the text of every pair in order; nothing is selected
// afterwards. Nothing happens when `pairs` is null.
void FillChoiceFromPairs(ChoiceList& box, const PairList* pairs);

// The text of the first pair whose id equals `id` exactly: (found, text);
// (false, "") when absent or when the list does not exist.
std::pair<bool, std::string> PairTextById(std::string_view id, const PairList* pairs);

// The id of the first pair whose text equals `text` exactly: (found, id);
// (false, "") when absent or when the list does not exist.
std::pair<bool, std::string> PairIdByText(std::string_view text, const PairList* pairs);

// Appends the pairs written as "id=text" (split at the first "="; a line
// without "=" is an id with an empty text).
void AppendPairLines(PairList& pairs, std::span<const std::string_view> lines);

}  // namespace vorn
