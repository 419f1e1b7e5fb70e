/*
 * Finds and selects entries of a ChoiceList by exact text, by text without regard to case, or by
 * the code in parentheses at the end of an entry, and fills a list with number texts. Every search
 * goes through findEntry, a linear scan that returns the position of the first match. All of them
 * except SelectChoiceByText then pass that position to selectOrFirst, which falls back to the
 * first entry, or to -1 when the box is empty.
 */
#include "models/choice_list.h"

#include <algorithm>

#include "core/text_helpers.h"

namespace vorn {

namespace {

// Position of the first entry that satisfies `matches`, or -1.
template <typename Matches>
int findEntry(const ChoiceList& box, Matches matches) {
  const auto it = std::find_if(box.items.begin(), box.items.end(), matches);
  return it == box.items.end() ? -1 : static_cast<int>(it - box.items.begin());
}

// Selects `found`, or the first entry when nothing was found (none in an empty box).
void selectOrFirst(ChoiceList& box, int found) {
  if (found >= 0)
    box.selected = found;
  else
    box.selected = box.items.empty() ? -1 : 0;
}

}  // namespace

std::string ChoiceList::selectedText() const {
  // `items` is public, so `selected` can point past a list that shrank later; this check turns
  // that case into an empty text instead of an out-of-range read.
  if (selected < 0 || selected >= static_cast<int>(items.size())) return std::string();
  return items[static_cast<std::size_t>(selected)];
}

bool SelectChoiceByText(ChoiceList& box, std::string_view text) {
  const int found = findEntry(box, [&](const std::string& item) { return item == text; });
  // Unlike the other selectors, a miss here keeps the previous selection, and the result tells the
  // caller whether anything changed.
  if (found < 0) return false;
  box.selected = found;
  return true;
}

void SelectChoiceByCode(ChoiceList& box, std::string_view code) {
  const int found = findEntry(box, [&](const std::string& item) {
    // Worked example: for "USA(USA)", open is 3, begin is 4 and end is 7 (the last character). The
    // part is "USA", lowered to "usa", so it matches the code "usa" but not "USA".
    const std::size_t open = item.find('(');
    if (open == std::string::npos) return false;
    const std::size_t begin = open + 1;
    const std::size_t end = item.size() - 1;
    const std::string part = begin < end ? AsciiLower(std::string_view(item).substr(begin, end - begin)) : "";
    return part == code;
  });
  selectOrFirst(box, found);
}

void SelectChoiceNoCase(ChoiceList& box, std::string_view text) {
  const std::string lowered = AsciiLower(text);
  selectOrFirst(box, findEntry(box, [&](const std::string& item) { return AsciiLower(item) == lowered; }));
}

void SelectChoiceExact(ChoiceList& box, std::string_view text) {
  selectOrFirst(box, findEntry(box, [&](const std::string& item) { return item == text; }));
}

void FillNumberChoice(ChoiceList& box, int n) {
  box.clear();
  // When n is 3 the box gets "0", "1", "2" and "3", which is n + 1 entries. A negative n leaves
  // the box empty, and selectOrFirst then sets -1.
  for (int i = 0; i <= n; ++i) box.items.push_back(std::to_string(i));
  selectOrFirst(box, -1);
}

}  // namespace vorn
