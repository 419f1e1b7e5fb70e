/*
 * Opens a pseudo-terminal for the simulator and moves bytes over its master side. open builds the
 * object and runs create, which opens the master, unlocks it, opens the client side itself, sets
 * that side raw and makes the master non-blocking. Only when every step succeeds are the
 * descriptors and the path stored in the object. onReadable and send then work on the master
 * alone, and hangUp closes both descriptors and runs create again for a fresh terminal.
 */
#include "sim/pty_front_end.h"

#include <fcntl.h>
#include <termios.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace vorn::sim {

namespace {

constexpr std::size_t kReadChunk = 4096;

std::string systemError(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

std::unique_ptr<PtyFrontEnd> PtyFrontEnd::open(std::string& error) {
  std::unique_ptr<PtyFrontEnd> frontEnd(new PtyFrontEnd());
  if (!frontEnd->create(error)) {
    return nullptr;
  }
  return frontEnd;
}

bool PtyFrontEnd::create(std::string& error) {
  FileDescriptor master(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
  if (!master.valid()) {
    error = systemError("posix_openpt");
    return false;
  }
  // ptsname_r fails rather than truncate when the name does not fit these 128 bytes, and that
  // failure ends up in the set-up error.
  std::array<char, 128> name{};
  if (::grantpt(master.get()) != 0 || ::unlockpt(master.get()) != 0 ||
      ::ptsname_r(master.get(), name.data(), name.size()) != 0) {
    error = systemError("pseudo-terminal set-up");
    return false;
  }
  FileDescriptor ownSide(::open(name.data(), O_RDWR | O_NOCTTY | O_CLOEXEC));
  termios mode{};
  if (!ownSide.valid() || ::tcgetattr(ownSide.get(), &mode) != 0) {
    error = systemError(name.data());
    return false;
  }
  // Raw: no echo of what the printer sends, no translation of line ends.
  ::cfmakeraw(&mode);
  // A non-blocking master lets onReadable return at once and lets send see EAGAIN instead of
  // stalling the poll loop.
  if (::tcsetattr(ownSide.get(), TCSANOW, &mode) != 0 ||
      ::fcntl(master.get(), F_SETFL, ::fcntl(master.get(), F_GETFL) | O_NONBLOCK) != 0) {
    error = systemError(name.data());
    return false;
  }
  master_ = std::move(master);
  ownSide_ = std::move(ownSide);
  path_ = name.data();
  return true;
}

FrontEndEvent PtyFrontEnd::onReadable() {
  std::array<std::uint8_t, kReadChunk> buffer;
  const ssize_t count = ::read(master_.get(), buffer.data(), buffer.size());
  // Zero bytes or any read error, EAGAIN included, gives an empty event.
  if (count <= 0) {
    return {};
  }
  return {FrontEndEvent::Kind::Received, Bytes(buffer.begin(), buffer.begin() + count)};
}

bool PtyFrontEnd::send(std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t count = ::write(master_.get(), bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count < 0 && errno == EAGAIN) {
      // Nobody reads and the terminal is full: the rest is lost, as on a line
      // without a listener.
      return true;
    }
    if (count <= 0) {
      return false;
    }
    // A partial write only advances the span: with 10 bytes and 6 written, the next pass writes
    // the remaining 4.
    bytes = bytes.subspan(static_cast<std::size_t>(count));
  }
  return true;
}

bool PtyFrontEnd::hangUp() {
  master_.reset();
  ownSide_.reset();
  std::string error;
  // The new terminal may have another path; if create fails, both descriptors stay closed, the
  // error text is dropped and false is returned.
  return create(error);
}

}  // namespace vorn::sim
