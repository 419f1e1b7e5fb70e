#pragma once

#include <memory>

#include "core/clock.h"
#include "device/com_registry.h"
#include "device/transport.h"

namespace vorn {

// The machine's real ports: TCP for "NET", serial ports through the COM
// registry, parallel ports under /dev/ and USB printers through libusb.
class SystemTransportFactory : public TransportFactory {
 public:
  SystemTransportFactory(ComPortRegistry& registry, Clock& clock);

  std::unique_ptr<Transport> create(const PortSpec& port) override;

 private:
  ComPortRegistry& registry_;
  Clock& clock_;
};

}  // namespace vorn
