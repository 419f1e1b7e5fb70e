#pragma once

#include <memory>
#include <string>

#include "core/file_descriptor.h"
#include "sim/front_end.h"

namespace vorn::sim {

// A TCP server on a loopback address. One client at a time: while one is
// connected, the next waits in the backlog and is accepted when it leaves.
class TcpFrontEnd : public FrontEnd {
 public:
  // Listens on `host` ("localhost" or an address in 127.0.0.0/8); port 0 picks
  // a free port. Nothing, with `error` set, when that fails.
  static std::unique_ptr<TcpFrontEnd> listen(const std::string& host, int port, std::string& error);

  [[nodiscard]] int port() const { return port_; }

  std::string announcement() const override;
  [[nodiscard]] int pollFd() const override;
  FrontEndEvent onReadable() override;
  [[nodiscard]] bool send(std::span<const std::uint8_t> bytes) override;
  [[nodiscard]] bool hangUp() override;

 private:
  TcpFrontEnd(std::string host, FileDescriptor listener, int port);

  std::string host_;
  FileDescriptor listener_;
  FileDescriptor client_;
  int port_;
};

}  // namespace vorn::sim
