#pragma once

#include <cstdint>
#include <string>

#include "core/bytes.h"

namespace vorn::usbtest {

// Where the emulated printer sits: the first port of the first bus.
inline constexpr const char* kPrinterSysPath = "/sys/devices/pci0000:00/0000:00:14.0/usb1/1-1";
inline constexpr const char* kPrinterDeviceNode = "/dev/bus/usb/001/002";

// The printer interface's endpoints.
inline constexpr std::uint8_t kBulkOutEndpoint = 0x01;
inline constexpr std::uint8_t kBulkInEndpoint = 0x82;

// What the printer tells the host about itself.
struct UsbPrinterIdentity {
  std::uint16_t vendorId = 0;
  std::uint16_t productId = 0;
  std::string manufacturer;
  std::string product;
  std::string serial;
  bool highSpeed = false;
};

// Bulk packets: 64 bytes at full speed, 512 at high speed.
[[nodiscard]] std::size_t BulkPacketSize(const UsbPrinterIdentity& identity);

// The sysfs `descriptors` attribute: the device descriptor, then the whole
// configuration (one printer-class interface 7/1/2, bulk OUT and bulk IN).
[[nodiscard]] Bytes PrinterDescriptors(const UsbPrinterIdentity& identity);

// The device in umockdev's text form: sysfs path, device node, udev
// properties and attributes.
[[nodiscard]] std::string PrinterDeviceText(const UsbPrinterIdentity& identity);

}  // namespace vorn::usbtest
