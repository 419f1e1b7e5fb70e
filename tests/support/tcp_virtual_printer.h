#pragma once

#include <memory>
#include <string>
#include <thread>

#include "core/file_descriptor.h"
#include "sim/faults.h"
#include "sim/printer_engine.h"
#include "sim/tcp_front_end.h"

namespace vorn::test {

// A virtual printer of `model` on a free loopback TCP port, served on its own
// thread until the object goes, as vorn-printer-sim serves it: a real socket
// that the system transports reach with a "NET,127.0.0.1:PORT" port string.
class TcpVirtualPrinter {
 public:
  explicit TcpVirtualPrinter(const std::string& model, sim::SimFaults faults = {});
  ~TcpVirtualPrinter();
  TcpVirtualPrinter(const TcpVirtualPrinter&) = delete;
  TcpVirtualPrinter& operator=(const TcpVirtualPrinter&) = delete;

  [[nodiscard]] std::string portString() const;

 private:
  FileDescriptor stop_;
  std::unique_ptr<sim::TcpFrontEnd> frontEnd_;
  std::unique_ptr<sim::PrinterEngine> engine_;
  std::thread thread_;
};

}  // namespace vorn::test
