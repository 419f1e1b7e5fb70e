/*
 * Converts between printer ids and visible texts through a PairList. AppendPairLines builds the
 * list from "id=text" lines, FillChoiceFromPairs puts its texts into a box, and the two look-ups
 * scan it in order for the first exact match.
 */
#include "models/choice_pairs.h"

namespace vorn {

void FillChoiceFromPairs(ChoiceList& box, const PairList* pairs) {
  // A null list returns before clear, so the box keeps its old items and selection.
  if (!pairs) return;
  box.clear();
  for (const ChoicePair& pair : *pairs) box.items.push_back(pair.text);
}

std::pair<bool, std::string> PairTextById(std::string_view id, const PairList* pairs) {
  if (pairs)
    for (const ChoicePair& pair : *pairs)
      if (pair.id == id) return {true, pair.text};
  return {false, std::string()};
}

std::pair<bool, std::string> PairIdByText(std::string_view text, const PairList* pairs) {
  if (pairs)
    for (const ChoicePair& pair : *pairs)
      if (pair.text == text) return {true, pair.id};
  return {false, std::string()};
}

void AppendPairLines(PairList& pairs, std::span<const std::string_view> lines) {
  for (const std::string_view line : lines) {
    // The line is split only at the first "=": "a=b=c" gives id "a" and text "b=c".
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
      pairs.push_back({std::string(line), std::string()});
    else
      pairs.push_back({std::string(line.substr(0, equals)), std::string(line.substr(equals + 1))});
  }
}

}  // namespace vorn
