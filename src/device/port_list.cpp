/*
 * Builds the printer port lists from three sources: the serial ports of ComPortRegistry,
 * ListParallelPorts over deviceDir, and the USB devices of ListUsbDevices.
 */
#include "device/port_list.h"

#include "device/parallel_transport.h"
#include "device/usb_devices.h"
#include "device/usb_ids.h"

namespace vorn {

PrinterPorts ListPrinterPorts(const std::string& kind, ComPortRegistry& registry, const std::string& deviceDir) {
  const std::vector<ComPortEntry> serial = registry.listPorts();
  const std::vector<ParallelPort> parallel = ListParallelPorts(deviceDir);
  PrinterPorts ports;
  // Only serial and parallel ports are counted, whatever kind was asked. A "TCPIP" request on a
  // machine with a COM port gets no names, with nonePresent false.
  ports.nonePresent = serial.empty() && parallel.empty();
  // The kind must match exactly: "com" or "Lpt" gives no names.
  if (kind == "COM") {
    for (const ComPortEntry& port : serial) {
      ports.names.push_back("COM" + std::to_string(port.number) + ":");
    }
  } else if (kind == "LPT") {
    for (const ParallelPort& port : parallel) {
      ports.names.push_back("LPT" + std::to_string(port.number) + ":");
    }
  }
  return ports;
}

std::vector<PrinterPortEntry> ListPrinterPortDetails(ComPortRegistry& registry, const std::string& deviceDir) {
  std::vector<PrinterPortEntry> entries;
  for (const ComPortEntry& port : registry.listPorts()) {
    entries.push_back({"COM" + std::to_string(port.number), port.devicePath, port.description});
  }
  for (const ParallelPort& port : ListParallelPorts(deviceDir)) {
    // A parallel port counts as an adapter when its node lies under deviceDir + "usb/".
    const bool adapter = port.devicePath.starts_with(deviceDir + "usb/");
    entries.push_back(
        {"LPT" + std::to_string(port.number), port.devicePath, adapter ? "USB printer port" : "parallel port"});
  }
  for (const UsbDeviceEntry& device : ListUsbDevices()) {
    // Only printer-class USB devices are listed. Those whose vendor is kVornUsbVendorId get the
    // maker's label.
    if (device.printerClass) {
      const bool vorn = device.vendorId == kVornUsbVendorId;
      entries.push_back({"USB", device.devicePath,
                         UsbIdentityText(device.vendorId, device.productId) + (vorn ? " Vorn printer" : " printer")});
    }
  }
  return entries;
}

}  // namespace vorn
