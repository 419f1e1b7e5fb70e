#pragma once

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "core/file_descriptor.h"
#include "sim/faults.h"
#include "sim/model_profile.h"
#include "sim/printer_engine.h"
#include "sim/serve_loop.h"
#include "sim/tcp_front_end.h"

// The virtual printer of `model` served on a loopback port by a thread of
// this process, as demo mode serves it; its engine stays in reach, so a
// benchmark can check what the printer received.
class ServedPrinter {
 public:
  explicit ServedPrinter(const std::string& model, const vorn::sim::SimFaults& faults = {})
      : engine_(*vorn::sim::FindProfile(model), faults) {
    std::string error;
    frontEnd_ = vorn::sim::TcpFrontEnd::listen("127.0.0.1", 0, error);
    if (!frontEnd_ || !stop_.valid()) return;
    vorn::sim::ServeSettings settings;
    settings.stopFd = stop_.get();
    settings.announce = [](const std::string&) {};
    settings.report = [](const std::string&) {};
    server_ = std::thread([this, settings] { static_cast<void>(vorn::sim::Serve(*frontEnd_, engine_, settings)); });
  }
  ~ServedPrinter() { stop(); }
  ServedPrinter(const ServedPrinter&) = delete;
  ServedPrinter& operator=(const ServedPrinter&) = delete;

  // Ends the serving thread; the engine may be read from then on.
  void stop() {
    if (!server_.joinable()) return;
    // The descriptor stays readable, so the server ends whenever it looks.
    const std::uint64_t one = 1;
    if (::write(stop_.get(), &one, sizeof one) != static_cast<ssize_t>(sizeof one)) std::abort();
    server_.join();
  }

  [[nodiscard]] bool serving() const { return server_.joinable(); }
  [[nodiscard]] std::string port() const { return "NET,127.0.0.1:" + std::to_string(frontEnd_->port()); }
  // Read only after stop().
  [[nodiscard]] const vorn::sim::PrinterEngine& engine() const { return engine_; }

 private:
  vorn::sim::PrinterEngine engine_;
  std::unique_ptr<vorn::sim::TcpFrontEnd> frontEnd_;
  vorn::FileDescriptor stop_{::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)};
  std::thread server_;
};
