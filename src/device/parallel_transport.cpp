/*
 * Finds the printer's parallel device node, opens it, and moves bytes over it, turning system
 * errors into result codes with a readable text in lastError_. ListParallelPorts gives LPT numbers
 * to the kernel's lpN nodes and then to the usb/lpK nodes. open() looks up number_ in that list,
 * falling back to deviceDir_ + "lp(n-1)", and opens the node non-blocking under an exclusive
 * flock. write() and read() need an open descriptor, otherwise they answer kPrtNotOpen. Both loop
 * on the non-blocking descriptor and wait between tries through pauseBeforeRetry or PollFor, which
 * keep clock_ alive.
 */
#include "device/parallel_transport.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "device/port_wait.h"
#include "device/result_codes.h"

namespace vorn {

namespace {

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

// K of a device node named "lpK".
std::optional<int> lpIndexOf(const std::string& name) {
  if (!name.starts_with("lp") || name.size() == 2) {
    return std::nullopt;
  }
  int index = 0;
  const char* end = name.data() + name.size();
  // The rest of the name must be all digits: "lp0" gives 0, while "lp1a" stops before the 'a' and
  // is rejected by the check below.
  const auto [stop, error] = std::from_chars(name.data() + 2, end, index);
  if (error != std::errc() || stop != end) {
    return std::nullopt;
  }
  return index;
}

// The lpK nodes of a folder, by K.
std::vector<std::pair<int, std::string>> lpNodesIn(const std::string& folder) {
  std::vector<std::pair<int, std::string>> nodes;
  std::error_code error;
  // The error_code overload makes a missing folder, such as an absent usb/ folder, an empty loop
  // instead of an exception.
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (const auto index = lpIndexOf(entry.path().filename().string())) {
      nodes.emplace_back(*index, entry.path().string());
    }
  }
  // The sort is by K and then by path, so lp10 follows lp2 whatever order the directory lists them
  // in.
  std::sort(nodes.begin(), nodes.end());
  return nodes;
}

int millisecondsUntil(SteadyClock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
  // A deadline already passed gives 0, never a negative wait.
  return static_cast<int>(std::max<long long>(left, 0));
}

}  // namespace

std::vector<ParallelPort> ListParallelPorts(const std::string& deviceDir) {
  std::vector<ParallelPort> ports;
  for (const auto& [index, path] : lpNodesIn(deviceDir)) {
    // The kernel's lpN becomes LPT(N+1).
    ports.push_back({index + 1, path});
  }
  // The list is sorted by K, so back() holds the highest lpN. With lp0 and lp2 present they are
  // LPT1 and LPT3, so usb/lp0 becomes LPT4 and usb/lp1 becomes LPT5. With no lpN at all, usb/lp0
  // becomes LPT1.
  const int firstAdapterNumber = ports.empty() ? 1 : ports.back().number + 1;
  for (const auto& [index, path] : lpNodesIn(deviceDir + "usb/")) {
    ports.push_back({firstAdapterNumber + index, path});
  }
  return ports;
}

// Nothing is opened here. name_ gets the device path only when open() runs, and any port kind
// other than LPT throws.
ParallelTransport::ParallelTransport(const PortSpec& port, Clock& clock, std::string deviceDir)
    : clock_(clock),
      number_(port.number),
      deviceDir_(std::move(deviceDir)),
      name_("LPT" + std::to_string(port.number)) {
  if (port.kind != PortSpec::Kind::Lpt) {
    throw std::invalid_argument("ParallelTransport needs an LPT port, not " + port.text);
  }
}

ParallelTransport::~ParallelTransport() { close(); }

int ParallelTransport::fail(int result, const std::string& what) {
  lastError_ = name_ + ": " + what;
  return result;
}

int ParallelTransport::open() {
  // Closing first releases the descriptor and lock of an earlier open, so open() can be called
  // again.
  close();
  lastError_.clear();
  const auto ports = ListParallelPorts(deviceDir_);
  const auto port = std::find_if(ports.begin(), ports.end(),
                                 [this](const ParallelPort& candidate) { return candidate.number == number_; });
  // A number the list does not show still gets a path. For example LPT3 with no entry tries
  // deviceDir_ + "lp2", and its ENOENT then reports kPrtPortNotFound.
  const std::string devicePath =
      port != ports.end() ? port->devicePath : deviceDir_ + "lp" + std::to_string(number_ - 1);
  name_ = "LPT" + std::to_string(number_) + " (" + devicePath + ")";
  // O_NONBLOCK makes write and read return EAGAIN instead of blocking, which lets the loops below
  // enforce their deadlines and keep the clock alive.
  fd_.reset(::open(devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  if (!fd_.valid()) {
    return openFailure(errno);
  }
  // flock is advisory, so only other flock users of the node are kept out. Their hold shows as
  // EWOULDBLOCK and is reported as busy, after the descriptor is closed so a failed open leaves
  // nothing open.
  if (::flock(fd_.get(), LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    close();
    return openFailure(error == EWOULDBLOCK ? EBUSY : error);
  }
  return kPrtOk;
}

// Maps the errno of a failed open to a result code and an operator hint.
int ParallelTransport::openFailure(int error) {
  switch (error) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
    case ENOTDIR:
      return fail(kPrtPortNotFound,
                  "no such device; check that the printer or its USB-to-parallel adapter is connected");
    case EACCES:
    case EPERM:
      return fail(kPrtPermissionDenied,
                  "permission denied; add the user to the group lp (sudo usermod -aG lp $USER), then log in again");
    case EBUSY:
      return fail(kPrtPortBusy, "the device is in use by another program");
    default:
      return fail(kPrtIoError, std::string("cannot open the device: ") + std::strerror(error));
  }
}

void ParallelTransport::close() { fd_.reset(); }

// Maps the errno of a failed write to a result code. `progress` tells how far the data got.
int ParallelTransport::writeFailure(int error, const std::string& progress) {
  switch (error) {
    case ENOSPC:
      return fail(kPrtIoError, "the printer is out of paper" + progress);
    case EIO:
      return fail(kPrtIoError, "the printer is off-line or reports an error" + progress);
    case ENODEV:
    case ENXIO:
      return fail(kPrtDisconnected, "the device went away" + progress);
    default:
      return fail(kPrtIoError, "sending failed" + progress + ": " + std::strerror(error));
  }
}

// The stall deadline is renewed after every accepted piece, so kPortWriteStallTimeoutMs limits the
// time without progress, not the whole send. A slow printer that keeps taking small pieces never
// times out.
int ParallelTransport::write(std::span<const std::uint8_t> bytes, std::size_t& sent) {
  sent = 0;
  lastError_.clear();
  if (!fd_.valid()) {
    return fail(kPrtNotOpen, "the port is not open");
  }
  const auto progress = [&] {
    return " after " + std::to_string(sent) + " of " + std::to_string(bytes.size()) + " bytes";
  };
  auto stallDeadline = SteadyClock::now() + std::chrono::milliseconds(kPortWriteStallTimeoutMs);
  while (sent < bytes.size()) {
    const ssize_t written = ::write(fd_.get(), bytes.data() + sent, bytes.size() - sent);
    if (written > 0) {
      sent += static_cast<std::size_t>(written);
      stallDeadline = SteadyClock::now() + std::chrono::milliseconds(kPortWriteStallTimeoutMs);
      continue;
    }
    // A write that returns 0 sets no errno, so it is treated like EIO, the off-line case.
    const int error = written < 0 ? errno : EIO;
    if (error == EINTR) {
      continue;
    }
    if (error != EAGAIN && error != EWOULDBLOCK) {
      return writeFailure(error, progress());
    }
    const int left = millisecondsUntil(stallDeadline);
    // The whole stall window passed without one byte being accepted.
    if (left == 0) {
      return fail(kPrtTimeout, "the printer stopped taking data" + progress());
    }
    // EAGAIN means the printer is not taking data yet, so the loop waits at most kRetryMs or the
    // time left, then tries again.
    pauseBeforeRetry(left);
  }
  return kPrtOk;
}

void ParallelTransport::pauseBeforeRetry(int leftMs) {
  ::poll(nullptr, 0, std::min(leftMs, kRetryMs));
  clock_.keepAlive();
}

// The first byte must come within timing.timeoutMs, and after that reading stops once
// timing.quietGapMs passes with nothing new. Reading also ends on a full buffer, on endByte in a
// new piece, at end of file or on an error. Zero bytes is still kPrtOk, because many ports cannot
// read back.
int ParallelTransport::read(std::span<std::uint8_t> buffer, std::size_t& received, const ReadTiming& timing,
                            std::optional<std::uint8_t> endByte) {
  received = 0;
  lastError_.clear();
  if (!fd_.valid()) {
    return fail(kPrtNotOpen, "the port is not open");
  }
  const auto firstByteDeadline = SteadyClock::now() + std::chrono::milliseconds(timing.timeoutMs);
  auto lastArrival = SteadyClock::now();
  while (received < buffer.size()) {
    // With timeoutMs 1000 and quietGapMs 50, silence ends the read after about 1 s with 0 bytes.
    // Bytes that arrive at 200 ms and are followed by silence end it at about 250 ms.
    const int left = millisecondsUntil(received == 0 ? firstByteDeadline
                                                     : lastArrival + std::chrono::milliseconds(timing.quietGapMs));
    pollfd descriptor{fd_.get(), POLLIN, 0};
    const int ready = PollFor(descriptor, left, clock_);
    if (ready == 0) {
      break;
    }
    // A failed poll goes down the same errno path as a failed read, so an interrupted poll is
    // retried as well.
    const ssize_t got = ready < 0 ? -1 : ::read(fd_.get(), buffer.data() + received, buffer.size() - received);
    if (got > 0) {
      const auto arrived = buffer.subspan(received, static_cast<std::size_t>(got));
      received += arrived.size();
      lastArrival = SteadyClock::now();
      // Only the piece that just arrived is searched, because an end byte in an earlier piece
      // would already have ended the loop.
      if (endByte && std::find(arrived.begin(), arrived.end(), *endByte) != arrived.end()) {
        break;
      }
      continue;
    }
    // got == 0 is end of file. It leaves error at 0, which falls through to the break.
    const int error = got < 0 ? errno : 0;
    if (error == EINTR) {
      continue;
    }
    if (error == EAGAIN || error == EWOULDBLOCK) {
      // Ready by poll but nothing to read: a port that cannot report readiness.
      if (left == 0) {
        break;
      }
      pauseBeforeRetry(left);
      continue;
    }
    // A device lost after some bytes arrived keeps those bytes and still returns kPrtOk.
    if ((error == ENODEV || error == ENXIO) && received == 0) {
      return fail(kPrtDisconnected, "receiving failed: the device went away");
    }
    // End of file, or a port that cannot read back (EIO, EINVAL, ...): what came is all there is.
    break;
  }
  return kPrtOk;
}

}  // namespace vorn
