/*
 * Binds an AntiStickRow to its dialog widgets: ShowAntiStickRow paints the row's state onto them,
 * and ConnectAntiStickList sends later list choices back into the row.
 */
#include "ui/params/anti_stick_widgets.h"

#include <QComboBox>
#include <QLineEdit>

#include "ui/common/choice_combo.h"
#include "ui/common/qt_text.h"
#include "ui/params/param_widgets.h"

namespace vorn::ui {

void ShowAntiStickRow(const AntiStickRow& row, const AntiStickWidgets& widgets) {
  ShowChoice(widgets.list, row.list());
  widgets.list.setEnabled(row.listEnabled());
  SetEditReadOnly(widgets.tip);
  widgets.tip.setText(toQt(row.tip()));
  if (widgets.note) {
    SetEditReadOnly(*widgets.note);
    widgets.note->setText(toQt(row.noteText()));
    widgets.note->setVisible(row.noteVisible());
  }
}

void ConnectAntiStickList(AntiStickRow& row, const AntiStickWidgets& widgets) {
  QLineEdit* tip = &widgets.tip;
  // The row is captured by reference for as long as the list lives; after the row takes the index
  // only the tip is re-read.
  QObject::connect(&widgets.list, &QComboBox::currentIndexChanged, &widgets.list, [&row, tip](int index) {
    row.select(index);
    tip->setText(toQt(row.tip()));
  });
}

}  // namespace vorn::ui
