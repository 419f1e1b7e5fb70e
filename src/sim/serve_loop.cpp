#include "sim/serve_loop.h"

#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/file_descriptor.h"
#include "sim/answer_schedule.h"

namespace vorn::sim {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Blocks SIGTERM and SIGINT for its lifetime and makes them readable on a
// descriptor the loop polls.
class StopSignals {
 public:
  StopSignals() {
    sigemptyset(&signals_);
    sigaddset(&signals_, SIGTERM);
    sigaddset(&signals_, SIGINT);
    if (::pthread_sigmask(SIG_BLOCK, &signals_, &previous_) == 0) {
      fd_.reset(::signalfd(-1, &signals_, SFD_CLOEXEC | SFD_NONBLOCK));
    }
  }
  ~StopSignals() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  int fd() const { return fd_.get(); }
  // Takes every signal that arrived, so none is delivered again once the
  // signals are unblocked.
  void take() {
    signalfd_siginfo info{};
    while (::read(fd_.get(), &info, sizeof info) > 0 || errno == EINTR) {
    }
  }

 private:
  sigset_t signals_{};
  sigset_t previous_{};
  FileDescriptor fd_;
};

// Milliseconds from `now` until `deadline`, rounded up so the loop never wakes
// just before it; -1 (wait for ever) without a deadline.
int pollTimeout(SteadyClock::time_point now, std::optional<SteadyClock::time_point> deadline) {
  if (!deadline) {
    return -1;
  }
  if (*deadline <= now) {
    return 0;
  }
  return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(*deadline - now).count());
}

std::optional<SteadyClock::time_point> earlier(std::optional<SteadyClock::time_point> a,
                                               std::optional<SteadyClock::time_point> b) {
  if (!a || !b) {
    return a ? a : b;
  }
  return std::min(*a, *b);
}

class Server {
 public:
  Server(FrontEnd& frontEnd, PrinterEngine& engine, const ServeSettings& settings)
      : frontEnd_(frontEnd), engine_(engine), settings_(settings) {}

  int run();

 private:
  // False when the front end can serve no more.
  bool handle(FrontEndEvent event, SteadyClock::time_point now);
  bool hangUp();

  FrontEnd& frontEnd_;
  PrinterEngine& engine_;
  const ServeSettings& settings_;
  AnswerSchedule schedule_;
};

int Server::run() {
  std::optional<StopSignals> signals;
  int stopFd = settings_.stopFd;
  if (stopFd < 0) {
    signals.emplace();
    if (signals->fd() < 0) {
      settings_.report(std::string("cannot catch the stop signals: ") + std::strerror(errno));
      return 1;
    }
    stopFd = signals->fd();
  }
  engine_.connect();
  settings_.announce(frontEnd_.announcement());
  auto lastActivity = SteadyClock::now();
  while (true) {
    auto now = SteadyClock::now();
    const Bytes due = schedule_.takeDue(now);
    if (!due.empty() && !frontEnd_.send(due) && !hangUp()) {
      return 1;
    }
    std::optional<SteadyClock::time_point> idleEnd;
    if (settings_.exitAfterIdle) {
      idleEnd = lastActivity + *settings_.exitAfterIdle;
      if (*idleEnd <= now) {
        return 0;
      }
    }
    pollfd fds[] = {{stopFd, POLLIN, 0}, {frontEnd_.pollFd(), POLLIN, 0}};
    const int ready = ::poll(fds, 2, pollTimeout(now, earlier(schedule_.nextDue(), idleEnd)));
    if (ready < 0 && errno != EINTR) {
      settings_.report(std::string("poll: ") + std::strerror(errno));
      return 1;
    }
    if (fds[0].revents != 0) {
      // A stop descriptor stays readable, so every server watching it ends.
      if (signals) {
        signals->take();
      }
      // The session ends with the server: what a client still connected left
      // pending is journaled as when it leaves.
      engine_.disconnected();
      return 0;
    }
    if (fds[1].revents != 0) {
      now = SteadyClock::now();
      lastActivity = now;
      if (!handle(frontEnd_.onReadable(), now)) {
        return 1;
      }
    }
  }
}

bool Server::handle(FrontEndEvent event, SteadyClock::time_point now) {
  switch (event.kind) {
    case FrontEndEvent::Kind::Connected:
      engine_.connect();
      schedule_.clear();
      return true;
    case FrontEndEvent::Kind::Received:
      engine_.receive(event.bytes);
      for (const auto& answer : engine_.takeAnswers()) {
        schedule_.add(answer, now);
      }
      return !engine_.connectionDropped() || hangUp();
    case FrontEndEvent::Kind::Closed:
      engine_.disconnected();
      schedule_.clear();
      return true;
    case FrontEndEvent::Kind::Nothing:
      return true;
  }
  return true;
}

bool Server::hangUp() {
  const std::string before = frontEnd_.announcement();
  schedule_.clear();
  if (!frontEnd_.hangUp()) {
    settings_.report("the line cannot be brought up again after a hang-up");
    return false;
  }
  engine_.connect();
  if (frontEnd_.announcement() != before) {
    settings_.announce(frontEnd_.announcement());
  }
  return true;
}

}  // namespace

int Serve(FrontEnd& frontEnd, PrinterEngine& engine, const ServeSettings& settings) {
  return Server(frontEnd, engine, settings).run();
}

}  // namespace vorn::sim
