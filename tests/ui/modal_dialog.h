#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace vorn::test {

// Runs `open`, which is to open a modal window, and `handle` on that window
// once it is up. False when `open` returned without a modal window having
// appeared, so the test fails there instead of leaving `handle` to run in some
// later event loop. A window that `handle` leaves open (an assertion inside it
// failed before its closing click) is closed, so `open` returns instead of
// waiting for a click that never comes. With `ready`, `handle` waits until
// the modal window up is one `ready` accepts (the right window, done reading).
inline bool HandleModal(const std::function<void()>& open, const std::function<void(QWidget*)>& handle,
                        const std::function<bool(QWidget*)>& ready = {}) {
  bool appeared = false;
  QTimer watch;
  watch.setInterval(0);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || (ready && !ready(modal))) return;
    watch.stop();
    appeared = true;
    handle(modal);
    if (QApplication::activeModalWidget() != modal) return;
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      dialog->done(QDialog::Rejected);
    } else {
      modal->close();
    }
  });
  watch.start();
  open();
  return appeared;
}

}  // namespace vorn::test
