/*
 * Maps a parsed port spec to the transport class for its kind. Every transport gets the shared
 * clock, and serial ports also get the COM registry.
 */
#include "device/system_transports.h"

#include "device/parallel_transport.h"
#include "device/port_string.h"
#include "device/serial_transport.h"
#include "device/tcp_transport.h"
#include "device/usb_libusb_link.h"
#include "device/usb_transport.h"

namespace vorn {

SystemTransportFactory::SystemTransportFactory(ComPortRegistry& registry, Clock& clock)
    : registry_(registry), clock_(clock) {}

std::unique_ptr<Transport> SystemTransportFactory::create(const PortSpec& port) {
  switch (port.kind) {
    case PortSpec::Kind::Net:
      return std::make_unique<TcpTransport>(port, clock_);
    case PortSpec::Kind::Com:
      return std::make_unique<SerialTransport>(port, registry_, clock_);
    case PortSpec::Kind::Lpt:
      return std::make_unique<ParallelTransport>(port, clock_);
    case PortSpec::Kind::Usb:
      // Usb breaks out of the switch, so the libusb-backed USB transport is also what any kind not
      // listed gets.
      break;
  }
  return std::make_unique<UsbTransport>(clock_, std::make_unique<LibusbLinkOpener>(clock_));
}

}  // namespace vorn
