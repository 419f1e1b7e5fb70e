#pragma once

#include <string>

struct addrinfo;

#include "core/clock.h"
#include "core/file_descriptor.h"
#include "device/port_string.h"
#include "device/transport.h"

namespace vorn {

// A TCP connection to a network printer ("NET,address[:port]").
class TcpTransport : public Transport {
 public:
  // A host that does not answer is given up after this long.
  static constexpr int kConnectTimeoutMs = 3000;

  // Name look-up, connect, reads and writes wait through `clock`, which must
  // outlive the transport.
  TcpTransport(const PortSpec& port, Clock& clock);
  ~TcpTransport() override;

  [[nodiscard]] int open() override;
  void close() override;
  [[nodiscard]] int write(std::span<const std::uint8_t> bytes, std::size_t& sent) override;
  [[nodiscard]] int read(std::span<std::uint8_t> buffer, std::size_t& received, const ReadTiming& timing,
                         std::optional<std::uint8_t> endByte) override;
  std::string lastError() const override { return lastError_; }

 private:
  [[nodiscard]] int fail(int result, const std::string& what);
  [[nodiscard]] int connectTo(const ::addrinfo& address);
  [[nodiscard]] int resolve(::addrinfo*& found);

  std::string host_;
  int port_;
  Clock& clock_;
  FileDescriptor fd_;
  std::string lastError_;
};

}  // namespace vorn
