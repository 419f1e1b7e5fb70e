#include "support/tcp_virtual_printer.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <stdexcept>

#include "sim/model_profile.h"
#include "sim/serve_loop.h"

namespace vorn::test {

TcpVirtualPrinter::TcpVirtualPrinter(const std::string& model, sim::SimFaults faults)
    : stop_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  std::string error;
  frontEnd_ = sim::TcpFrontEnd::listen("127.0.0.1", 0, error);
  if (!frontEnd_) throw std::runtime_error(error);
  const sim::ModelProfile* profile = sim::FindProfile(model);
  if (profile == nullptr) throw std::invalid_argument("no virtual printer model " + model);
  engine_ = std::make_unique<sim::PrinterEngine>(*profile, faults);
  sim::ServeSettings settings;
  settings.stopFd = stop_.get();
  settings.announce = [](const std::string&) {};
  settings.report = [](const std::string& why) { std::fprintf(stderr, "virtual printer: %s\n", why.c_str()); };
  thread_ = std::thread([this, settings] {
    // A serve loop that ends early is told on stderr, and the test's reads fail.
    static_cast<void>(sim::Serve(*frontEnd_, *engine_, settings));
  });
}

TcpVirtualPrinter::~TcpVirtualPrinter() {
  const std::uint64_t one = 1;
  // The descriptor stays readable after this, so the serve loop sees it.
  if (::write(stop_.get(), &one, sizeof one) != static_cast<ssize_t>(sizeof one)) std::perror("eventfd");
  thread_.join();
}

std::string TcpVirtualPrinter::portString() const { return "NET,127.0.0.1:" + std::to_string(frontEnd_->port()); }

}  // namespace vorn::test
