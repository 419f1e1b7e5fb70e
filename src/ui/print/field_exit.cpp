/*
 * Lets a form run a callback when an edit loses focus, through an event filter that lives as the
 * edit's child.
 */
#include "ui/print/field_exit.h"

#include <QEvent>
#include <QLineEdit>
#include <QObject>

namespace vorn::ui {

namespace {

class FocusLeftFilter : public QObject {
 public:
  FocusLeftFilter(QObject* parent, std::function<void()> left) : QObject(parent), left_(std::move(left)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusOut) left_();
    // Never consumes the event, so the edit still handles its focus loss normally.
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> left_;
};

}  // namespace

void OnFocusLeft(QLineEdit& edit, std::function<void()> left) {
  edit.installEventFilter(new FocusLeftFilter(&edit, std::move(left)));
}

}  // namespace vorn::ui
