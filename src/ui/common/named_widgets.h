#pragma once

#include <QPushButton>
#include <QString>

namespace vorn::ui {

// A control made with the name its dialog's description gives it, so tests
// and the layout find it by that name.
template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// A dialog's push button: named, and never the default button, so Enter in a
// field does not press it.
inline QPushButton* Button(const char* name, QWidget* parent) {
  auto* button = Named(new QPushButton(parent), name);
  button->setAutoDefault(false);
  return button;
}

}  // namespace vorn::ui
