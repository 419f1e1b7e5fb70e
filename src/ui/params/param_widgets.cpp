/*
 * Helpers the parameter dialogs use to colour edits, place settings rows, filter typed keys, check
 * a field when focus leaves it and close a dialog by timer. The key filter and the exit check are
 * event filters created as children of the edit they watch, so each is destroyed with its edit.
 * Row placement asks the rows object for an arrangement, logs it and then applies it to the
 * widgets.
 */
#include "ui/params/param_widgets.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QTimer>
#include <utility>

#include "ui/common/qt_text.h"

namespace vorn::ui {

namespace {

constexpr int kTimer1IntervalMs = 100;

void paintEdit(QLineEdit& edit, QPalette::ColorRole colour) {
  QPalette palette = edit.palette();
  // Only the Base role (the edit's background) changes; it takes the application palette's colour
  // of the given role.
  palette.setColor(QPalette::Base, QGuiApplication::palette().color(colour));
  edit.setPalette(palette);
}

// Filters the typed keys of one edit; lives as the edit's child.
class KeyFilterObject : public QObject {
 public:
  KeyFilterObject(QLineEdit& edit, KeyFilter filter) : QObject(&edit), edit_(edit), filter_(filter) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Only key presses on this edit are examined; every other event passes on.
    if (watched != &edit_ || event->type() != QEvent::KeyPress) return false;
    const QString typed = static_cast<QKeyEvent*>(event)->text();
    if (typed.isEmpty()) return false;
    QString received;
    // Each typed character goes through FilterKey, and one refused character swallows the whole
    // key press. If 'a' maps to 'A', the typed "a" yields "A"; that differs, so "A" is inserted
    // and the original press is consumed.
    for (char32_t key : typed.toUcs4()) {
      const auto accepted = FilterKey(filter_, key);
      if (!accepted) return true;
      received.append(QString::fromUcs4(&*accepted, 1));
    }
    // When nothing was changed, the edit's own key handling inserts the text.
    if (received == typed) return false;
    edit_.insert(received);
    return true;
  }

 private:
  QLineEdit& edit_;
  KeyFilter filter_;
};

// Runs the exit check on the edit's focus loss; lives as the edit's child.
class ExitCheckObject : public QObject {
 public:
  ExitCheckObject(QLineEdit& edit, FieldLimits limits, std::function<void(const std::string&)> notANumber)
      : QObject(&edit), edit_(edit), limits_(limits), notANumber_(std::move(notANumber)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &edit_ && event->type() == QEvent::FocusOut) {
      const ExitCheckResult checked = CheckFieldOnExit(fromQt(edit_.text()), limits_);
      const QString text = toQt(checked.text);
      // The text is rewritten only when it is a number whose checked form differs. A non-number is
      // left as typed and handed to notANumber when one was given.
      if (checked.isNumber && edit_.text() != text) {
        edit_.setText(text);
      } else if (!checked.isNumber && notANumber_) {
        notANumber_(checked.text);
      }
    }
    // Always false, so the edit still handles its own focus loss.
    return false;
  }

 private:
  QLineEdit& edit_;
  FieldLimits limits_;
  std::function<void(const std::string&)> notANumber_;
};

}  // namespace

void SetEditReadOnly(QLineEdit& edit) {
  paintEdit(edit, QPalette::Button);
  edit.setReadOnly(true);
}

void SetEditWritable(QLineEdit& edit) {
  paintEdit(edit, QPalette::Base);
  edit.setReadOnly(false);
}

void ApplyRowArrangement(const RowArrangement& arrangement) {
  for (const ControlPlacement& placement : arrangement.placements) {
    auto* widget = static_cast<QWidget*>(placement.control);
    // Only visible widgets move, and only vertically; hidden ones keep their old top.
    if (placement.visible) widget->move(widget->x(), placement.top);
    widget->setVisible(placement.visible);
  }
}

int ArrangeRowWidgets(TObj_Ult_PrtParaManage& rows, int top, const std::function<void(const std::string&)>& debugLog) {
  const RowArrangement arrangement = rows.ArrangeRows(top);
  // The log text is handed over before any widget is moved.
  if (debugLog) debugLog(arrangement.logText);
  ApplyRowArrangement(arrangement);
  return arrangement.bottom;
}

void AttachKeyFilter(QLineEdit& edit, KeyFilter filter) { edit.installEventFilter(new KeyFilterObject(edit, filter)); }

void AttachExitCheck(QLineEdit& edit, FieldLimits limits, std::function<void(const std::string& text)> notANumber) {
  edit.installEventFilter(new ExitCheckObject(edit, limits, std::move(notANumber)));
}

QTimer& CreateTimer1(QDialog& dialog) {
  auto* timer = new QTimer(&dialog);
  timer->setObjectName(QStringLiteral("Timer1"));
  timer->setInterval(kTimer1IntervalMs);
  timer->setSingleShot(true);
  // The lambda holds a reference to the dialog; this is sound because the timer is the dialog's
  // child and dies with it.
  QObject::connect(timer, &QTimer::timeout, &dialog, [&dialog] { dialog.close(); });
  return *timer;
}

}  // namespace vorn::ui
