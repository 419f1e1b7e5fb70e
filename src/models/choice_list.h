#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorn {

// What a choice box holds, without a window: the texts in order and the
// selected position (-1 when nothing is selected). The parameter dialogs fill
// it through the helpers below; the window layer shows it in a real box.
struct ChoiceList {
  std::vector<std::string> items;
  int selected = -1;

  void clear() {
    items.clear();
    selected = -1;
  }
  // The selected text; empty when nothing is selected.
  std::string selectedText() const;
};

// Selects the first entry equal to `text` (exact); false and no change when absent.
[[nodiscard]] bool SelectChoiceByText(ChoiceList& box, std::string_view text);

// Selects the first entry whose part after the first "(" and before the last
// character, lowered to small letters, equals `code` (the code itself is not
// lowered); otherwise the first entry. An entry without "(" never matches.
void SelectChoiceByCode(ChoiceList& box, std::string_view code);

// Selects the first entry equal to `text` without regard to (ASCII) case;
// otherwise the first entry.
void SelectChoiceNoCase(ChoiceList& box, std::string_view text);

// Selects the first entry equal to `text` exactly; otherwise the first entry.
void SelectChoiceExact(ChoiceList& box, std::string_view text);

// Fills the box with "0" up to `n` and selects the first entry.
void FillNumberChoice(ChoiceList& box, int n);

}  // namespace vorn
