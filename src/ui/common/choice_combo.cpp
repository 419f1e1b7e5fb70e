/*
 * Copies a choice list into a combo box and back, carrying both texts and selection, with -1
 * meaning no current entry.
 */
#include "ui/common/choice_combo.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "ui/common/qt_text.h"

namespace vorn::ui {

void ShowChoice(QComboBox& box, const ChoiceList& choice) {
  const QSignalBlocker quiet(box);
  box.clear();
  for (const std::string& item : choice.items) box.addItem(toQt(item));
  // An out-of-range selection, such as 5 with three items, shows no current entry instead.
  const bool valid = choice.selected >= 0 && choice.selected < static_cast<int>(choice.items.size());
  box.setCurrentIndex(valid ? choice.selected : -1);
}

void ReadChoice(const QComboBox& box, ChoiceList& choice) {
  choice.items.clear();
  for (int i = 0; i < box.count(); ++i) choice.items.push_back(fromQt(box.itemText(i)));
  choice.selected = box.currentIndex();
}

}  // namespace vorn::ui
