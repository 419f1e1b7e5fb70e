/*
 * Implements the desktop clock. A wait on the window thread runs a local Qt event loop under an
 * application-wide event filter that swallows operator input, while a wait on any other thread
 * sleeps. keepAlive does one pass over pending events under the same filter. The filter exists
 * only for the scope of each call, so input is accepted again as soon as the call returns.
 */
#include "ui/common/window_clock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <thread>

namespace vorn::ui {

namespace {

// False before the application object exists, so early waits sleep instead of running an event
// loop.
bool OnWindowThread() {
  const QCoreApplication* application = QCoreApplication::instance();
  return application != nullptr && QThread::currentThread() == application->thread();
}

bool IsOperatorInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Drop:
    case QEvent::Close:
      return true;
    default:
      return false;
  }
}

// Discards the operator's input to every object of the program while it
// lives. Discarded, not held back: a click during a wait must not start an
// action once the wait is over.
class InputBlock : public QObject {
 public:
  InputBlock() { QCoreApplication::instance()->installEventFilter(this); }
  ~InputBlock() override { QCoreApplication::instance()->removeEventFilter(this); }
  InputBlock(const InputBlock&) = delete;
  InputBlock& operator=(const InputBlock&) = delete;

 protected:
  // Returning true stops delivery to the watched object; every event that is not operator input
  // passes on untouched.
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (!IsOperatorInput(event->type())) {
      return false;
    }
    // A refused close request keeps the window open.
    event->ignore();
    return true;
  }
};

}  // namespace

WallTime WindowClock::now() const { return std::chrono::system_clock::now(); }

void WindowClock::sleepMs(int milliseconds) {
  // Zero or negative waits return at once, without sleeping or pumping events.
  if (milliseconds <= 0) {
    return;
  }
  if (!OnWindowThread()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    return;
  }
  // The block is made before the loop starts and destroyed only after it ends, so no input is
  // delivered at any point of the wait.
  const InputBlock block;
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  // A precise timer holds short waits close to the requested milliseconds.
  timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
  timer.start(milliseconds);
  loop.exec();
}

void WindowClock::keepAlive() {
  if (!OnWindowThread()) {
    return;
  }
  const InputBlock block;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace vorn::ui
