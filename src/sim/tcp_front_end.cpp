/*
 * Serves one virtual printer over TCP on a loopback address. listen checks the host and port,
 * binds and listens, and reads back the port actually bound. The event loop then polls pollFd,
 * which is the listening socket until a client is accepted and that client's socket afterwards,
 * and calls onReadable either to accept or to read. When the peer closes, a receive fails, or
 * hangUp is called, the client is dropped, and polling returns to the listener so that the next
 * queued connection is accepted.
 */
#include "sim/tcp_front_end.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <optional>

namespace vorn::sim {

namespace {

constexpr std::size_t kReadChunk = 4096;

// The virtual printer serves this machine only.
std::optional<in_addr> loopbackAddress(const std::string& host) {
  in_addr address{};
  if (host == "localhost") {
    address.s_addr = htonl(INADDR_LOOPBACK);
    return address;
  }
  if (inet_pton(AF_INET, host.c_str(), &address) != 1 || (ntohl(address.s_addr) >> 24) != 127) {
    return std::nullopt;
  }
  return address;
}

// Reads errno, so it must be called straight after the failing system call.
std::string systemError(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

std::unique_ptr<TcpFrontEnd> TcpFrontEnd::listen(const std::string& host, int port, std::string& error) {
  const auto address = loopbackAddress(host);
  if (!address) {
    error = host + " is not a loopback address";
    return nullptr;
  }
  // Checked before the cast to 16 bits below, which would otherwise wrap 65536 to port 0.
  if (port < 0 || port > 65535) {
    error = std::to_string(port) + " is not a TCP port";
    return nullptr;
  }
  FileDescriptor listener(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!listener.valid()) {
    error = systemError("socket");
    return nullptr;
  }
  // Lets a new run bind a port that an earlier run's connections still hold in TIME_WAIT; a
  // failure here is ignored.
  const int reuse = 1;
  ::setsockopt(listener.get(), SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
  sockaddr_in socketAddress{};
  socketAddress.sin_family = AF_INET;
  socketAddress.sin_port = htons(static_cast<std::uint16_t>(port));
  socketAddress.sin_addr = *address;
  if (::bind(listener.get(), reinterpret_cast<const sockaddr*>(&socketAddress), sizeof socketAddress) != 0) {
    error = systemError(("bind " + host + ":" + std::to_string(port)).c_str());
    return nullptr;
  }
  // A backlog of 4 holds further clients while one is being served.
  if (::listen(listener.get(), 4) != 0) {
    error = systemError("listen");
    return nullptr;
  }
  // When port 0 was asked for, this is where the port the kernel chose is learnt, so announcement
  // and port() report the real one.
  socklen_t length = sizeof socketAddress;
  if (::getsockname(listener.get(), reinterpret_cast<sockaddr*>(&socketAddress), &length) != 0) {
    error = systemError("getsockname");
    return nullptr;
  }
  return std::unique_ptr<TcpFrontEnd>(new TcpFrontEnd(host, std::move(listener), ntohs(socketAddress.sin_port)));
}

TcpFrontEnd::TcpFrontEnd(std::string host, FileDescriptor listener, int port)
    : host_(std::move(host)), listener_(std::move(listener)), port_(port) {}

std::string TcpFrontEnd::announcement() const { return "listening on " + host_ + ":" + std::to_string(port_); }

// While a client is connected the listener is not polled, so new connections stay queued until
// that client leaves.
int TcpFrontEnd::pollFd() const { return client_.valid() ? client_.get() : listener_.get(); }

FrontEndEvent TcpFrontEnd::onReadable() {
  if (!client_.valid()) {
    // A failed accept yields Nothing and leaves client_ invalid, so the listener is polled again.
    client_.reset(::accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC));
    return {client_.valid() ? FrontEndEvent::Kind::Connected : FrontEndEvent::Kind::Nothing, {}};
  }
  std::array<std::uint8_t, kReadChunk> buffer;
  const ssize_t count = ::recv(client_.get(), buffer.data(), buffer.size(), 0);
  if (count > 0) {
    return {FrontEndEvent::Kind::Received, Bytes(buffer.begin(), buffer.begin() + count)};
  }
  // An interrupted or would-block receive returns an empty event and keeps the client.
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
    return {};
  }
  // A zero count means the peer closed; that, and any other error, drops the client.
  client_.reset();
  return {FrontEndEvent::Kind::Closed, {}};
}

// Loops until partial sends have written every byte. MSG_NOSIGNAL makes a send to a closed peer
// fail with EPIPE instead of raising SIGPIPE. With no bytes to send, the result only says whether
// a client is connected.
bool TcpFrontEnd::send(std::span<const std::uint8_t> bytes) {
  while (!bytes.empty() && client_.valid()) {
    const ssize_t count = ::send(client_.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count <= 0) {
      return false;
    }
    bytes = bytes.subspan(static_cast<std::size_t>(count));
  }
  return client_.valid();
}

// Succeeds whether or not a client was connected.
bool TcpFrontEnd::hangUp() {
  client_.reset();
  return true;
}

}  // namespace vorn::sim
