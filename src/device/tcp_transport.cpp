/*
 * Talks to a network printer over one TCP connection. open resolves the host on a helper thread,
 * then tries each returned address in order with a non-blocking connect bounded by
 * kConnectTimeoutMs, and keeps the first that succeeds. Reads and writes go through the fd_io
 * helpers, and resultOfErrno turns errno values into PrinterResult codes. Every failure text
 * starts with the host and port, with IPv6 literals in brackets.
 */
#include "device/tcp_transport.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <future>
#include <memory>
#include <utility>

#include "device/fd_io.h"
#include "device/port_wait.h"
#include "device/result_codes.h"

namespace vorn {

namespace {

// Refused or unreachable maps to "port not found" (-2), a reset or broken pipe maps to a
// disconnect (-9), and anything not listed maps to -1.
int resultOfErrno(int error) {
  switch (error) {
    case ECONNREFUSED:
    case EHOSTUNREACH:
    case ENETUNREACH:
      return kPrtPortNotFound;
    case ETIMEDOUT:
      return kPrtTimeout;
    case EPIPE:
    case ECONNRESET:
      return kPrtDisconnected;
    default:
      return kPrtIoError;
  }
}

}  // namespace

TcpTransport::TcpTransport(const PortSpec& port, Clock& clock) : host_(port.host), port_(port.tcpPort), clock_(clock) {}

TcpTransport::~TcpTransport() { close(); }

int TcpTransport::fail(int result, const std::string& what) {
  // A host containing a colon is bracketed as an IPv6 literal: host ::1 with port 9100 gives "NET
  // [::1]:9100: ...".
  const bool ipv6 = host_.find(':') != std::string::npos;
  lastError_ = "NET " + (ipv6 ? "[" + host_ + "]" : host_) + ":" + std::to_string(port_) + ": " + what;
  return result;
}

int TcpTransport::open() {
  close();
  lastError_.clear();
  addrinfo* found = nullptr;
  const int lookup = resolve(found);
  // getaddrinfo returns its own codes rather than errno values, so any look-up failure is reported
  // as -2 with the gai_strerror text.
  if (lookup != 0) {
    return fail(kPrtPortNotFound, std::string("cannot resolve the address (") + gai_strerror(lookup) + ")");
  }
  // The unique_ptr frees the address list on every return path, including the early success return
  // inside the loop.
  std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> addresses(found, freeaddrinfo);
  // Starts as -2 so that an empty address list still fails. Otherwise the caller sees the last
  // address's failure: IPv6 refused, then IPv4 timing out, gives -5.
  int result = kPrtPortNotFound;
  for (const addrinfo* address = found; address != nullptr; address = address->ai_next) {
    result = connectTo(*address);
    if (result == kPrtOk) {
      return kPrtOk;
    }
  }
  return result;
}

// The resolver may take seconds (a name server that does not answer), so it
// runs on a thread of its own while this one waits through the clock; the
// look-up has always ended when this returns.
int TcpTransport::resolve(addrinfo*& found) {
  // host and service are captured by value. found is written through a reference, which stays
  // valid because this function does not return until the look-up is ready.
  auto lookup = std::async(std::launch::async, [host = host_, service = std::to_string(port_), &found] {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    return ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
  });
  while (lookup.wait_for(std::chrono::milliseconds(kPortWaitSliceMs)) != std::future_status::ready) {
    clock_.keepAlive();
  }
  return lookup.get();
}

int TcpTransport::connectTo(const addrinfo& address) {
  FileDescriptor connection(
      ::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address.ai_protocol));
  const int fd = connection.get();
  if (!connection.valid()) {
    const int failure = errno;
    return fail(kPrtIoError, std::string("cannot create a socket: ") + std::strerror(failure));
  }
  int error = 0;
  // A non-blocking connect usually answers EINPROGRESS. The outcome is then read from SO_ERROR
  // once the socket becomes writable.
  if (::connect(fd, address.ai_addr, address.ai_addrlen) != 0) {
    error = errno;
    if (error == EINPROGRESS) {
      pollfd descriptor{fd, POLLOUT, 0};
      const int ready = PollFor(descriptor, kConnectTimeoutMs, clock_);
      socklen_t length = sizeof error;
      // No readiness within the timeout is turned into ETIMEDOUT, so it maps to -5 and the "does
      // not answer" text.
      if (ready == 0) {
        error = ETIMEDOUT;
      } else if (ready < 0 || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) {
        error = errno;
      }
    }
  }
  if (error != 0) {
    // The seconds shown are whole seconds from integer division, so a timeout of 2500 ms would
    // read as 2 s.
    const std::string reason = error == ETIMEDOUT ? "the printer does not answer (no connection within " +
                                                        std::to_string(kConnectTimeoutMs / 1000) + " s)"
                                                  : std::string("cannot connect: ") + std::strerror(error);
    return fail(resultOfErrno(error), reason + "; check the address, the cable and that the printer is on");
  }
  // Commands are small and answered at once: send each as soon as it is written.
  const int noDelay = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
  // The socket moves into fd_ only on success. On every failure path, connection closes it when it
  // goes out of scope.
  fd_ = std::move(connection);
  return kPrtOk;
}

void TcpTransport::close() { fd_.reset(); }

int TcpTransport::write(std::span<const std::uint8_t> bytes, std::size_t& sent) {
  sent = 0;
  if (!fd_.valid()) {
    return fail(kPrtNotOpen, "the port is not open");
  }
  const FdWriteEnd end = WriteFdAll(fd_.get(), bytes, sent, true, clock_);
  // Kept before anything else runs: building the texts below may change errno.
  const int error = errno;
  const std::string progress = " after " + std::to_string(sent) + " of " + std::to_string(bytes.size()) + " bytes";
  switch (end) {
    case FdWriteEnd::Done:
      return kPrtOk;
    case FdWriteEnd::Stalled:
      return fail(kPrtTimeout, "the printer stopped taking data" + progress);
    case FdWriteEnd::Failed:
      break;
  }
  return fail(resultOfErrno(error), "sending failed" + progress + ": " + std::strerror(error));
}

int TcpTransport::read(std::span<std::uint8_t> buffer, std::size_t& received, const ReadTiming& timing,
                       std::optional<std::uint8_t> endByte) {
  received = 0;
  if (!fd_.valid()) {
    return fail(kPrtNotOpen, "the port is not open");
  }
  const FdReadEnd end = ReadFdTimed(fd_.get(), buffer, received, timing, endByte, clock_);
  // errno is read right after the helper returns, before the failure text is built.
  const int error = errno;
  switch (end) {
    case FdReadEnd::Done:
      return kPrtOk;
    case FdReadEnd::Closed:
      // A Closed end is reported as -9, with no errno text, because the printer ended the
      // connection.
      return fail(kPrtDisconnected, "the printer closed the connection");
    case FdReadEnd::Failed:
      break;
  }
  return fail(resultOfErrno(error), std::string("receiving failed: ") + std::strerror(error));
}

}  // namespace vorn
