#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct libusb_context;
struct libusb_device;
struct libusb_config_descriptor;

namespace vorn {

// The identity text of a USB device, as printers report it and as the USB
// identity check compares it: "VID_" and "PID_" with four upper-case
// hexadecimal digits each, joined by "&" (for example "VID_2E7C&PID_00A1").
std::string UsbIdentityText(std::uint16_t vendorId, std::uint16_t productId);

// The device node libusb opens: "/dev/bus/usb/BBB/AAA", bus and address in three digits.
std::string UsbDevicePath(int bus, int address);

// An attached USB device.
struct UsbDeviceEntry {
  int bus = 0;
  int address = 0;
  std::uint16_t vendorId = 0;
  std::uint16_t productId = 0;
  bool printerClass = false;  // the device or one of its interfaces is of the printer class
  std::string devicePath;     // see UsbDevicePath
};

// The attached USB devices (hubs included) in libusb's order; empty when USB
// cannot be used on this machine.
std::vector<UsbDeviceEntry> ListUsbDevices();

// The number of attached USB devices.
[[nodiscard]] int DevInfo_UsbDevCount();
// The identity text (see UsbIdentityText) of the device at `index` from 0 in
// the order of ListUsbDevices; empty when there is no such device.
std::string DevInfo_UsbDevInfo_VidPid(int index);

// A libusb session.
struct UsbContextRelease {
  void operator()(libusb_context* context) const;
};
using UsbContext = std::unique_ptr<libusb_context, UsbContextRelease>;
// A new session; nullptr, with the libusb error code in `error`, when USB cannot be used.
UsbContext OpenUsbContext(int& error);

// The devices attached when the list was made; each stays valid (referenced)
// as long as the list.
class UsbDeviceList {
 public:
  explicit UsbDeviceList(libusb_context* context);
  ~UsbDeviceList();
  UsbDeviceList(const UsbDeviceList&) = delete;
  UsbDeviceList& operator=(const UsbDeviceList&) = delete;

  std::span<libusb_device* const> devices() const { return {list_, count_}; }

 private:
  libusb_device** list_ = nullptr;
  std::size_t count_ = 0;
};

struct UsbConfigRelease {
  void operator()(libusb_config_descriptor* config) const;
};
using UsbConfig = std::unique_ptr<libusb_config_descriptor, UsbConfigRelease>;
// The device's active configuration, or its first one when the active one
// cannot be read; nullptr when neither can.
UsbConfig UsbConfigOf(libusb_device* device);

}  // namespace vorn
