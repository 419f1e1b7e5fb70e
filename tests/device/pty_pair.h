#pragma once

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vorn::test {

// A pseudo-terminal: the slave is the device the code under test opens, the
// master is the far end, where the test plays the printer. The line is raw
// from the start, so no echo or line editing gets between the two ends even
// for code that does not set the line up itself.
class PtyPair {
 public:
  PtyPair() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
      throw std::runtime_error("cannot open a pseudo-terminal");
    }
    slavePath_ = ::ptsname(master_);
    termios line{};
    ::tcgetattr(master_, &line);
    ::cfmakeraw(&line);
    ::tcsetattr(master_, TCSANOW, &line);
  }
  ~PtyPair() { closeMaster(); }
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;

  const std::string& slavePath() const { return slavePath_; }
  int master() const { return master_; }

  // Hangs up the line, as unplugging a serial adapter does.
  void closeMaster() {
    if (master_ >= 0) {
      ::close(master_);
      master_ = -1;
    }
  }

  // Sends bytes to whoever has the slave open.
  void send(std::string_view bytes) const {
    if (::write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
      throw std::runtime_error("cannot write to the pseudo-terminal");
    }
  }

  // What the slave side sent: `count` bytes, or fewer when no more come
  // within two seconds (a generous bound that only ends a failing test).
  std::string receive(std::size_t count) const {
    std::string bytes;
    while (bytes.size() < count) {
      pollfd descriptor{master_, POLLIN, 0};
      if (::poll(&descriptor, 1, 2000) <= 0) {
        break;
      }
      char chunk[256];
      const ssize_t got = ::read(master_, chunk, std::min(sizeof chunk, count - bytes.size()));
      if (got <= 0) {
        break;
      }
      bytes.append(chunk, static_cast<std::size_t>(got));
    }
    return bytes;
  }

 private:
  int master_ = -1;
  std::string slavePath_;
};

}  // namespace vorn::test
