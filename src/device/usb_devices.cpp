/*
 * Lists the attached USB devices through a short-lived libusb session, and provides the owning
 * wrappers for a libusb session, a device list and a configuration descriptor. ListUsbDevices
 * opens a session and takes a device list that holds each device while it lives. It then reads
 * each device's descriptor and configuration, and marks a device as a printer when its own class
 * or any interface setting is the printer class. Both DevInfo_ functions enumerate again on every
 * call, so a count and a later index lookup can see different devices if one is plugged in
 * between.
 */
#include "device/usb_devices.h"

#include <libusb.h>

#include <cstdio>

#include "device/usb_ids.h"

namespace vorn {

namespace {

// Returns true as soon as any alternate setting of any interface is of the printer class.
bool hasPrinterInterface(const libusb_config_descriptor& config) {
  for (int i = 0; i < config.bNumInterfaces; ++i) {
    const libusb_interface& interface = config.interface[i];
    for (int alt = 0; alt < interface.num_altsetting; ++alt) {
      if (interface.altsetting[alt].bInterfaceClass == kUsbPrinterClass) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

std::string UsbIdentityText(std::uint16_t vendorId, std::uint16_t productId) {
  // Sized to the exact output: four hex digits fit any uint16_t, so nothing is cut off. For
  // example, vendor 0x1A and product 0x300 give "VID_001A&PID_0300".
  char text[sizeof "VID_0000&PID_0000"];
  std::snprintf(text, sizeof text, "VID_%04X&PID_%04X", vendorId, productId);
  return text;
}

std::string UsbDevicePath(int bus, int address) {
  char text[32];
  // %03d pads with zeros: bus 1, address 7 gives /dev/bus/usb/001/007.
  std::snprintf(text, sizeof text, "/dev/bus/usb/%03d/%03d", bus, address);
  return text;
}

void UsbContextRelease::operator()(libusb_context* context) const { libusb_exit(context); }

UsbContext OpenUsbContext(int& error) {
  libusb_context* context = nullptr;
  error = libusb_init(&context);
  // The pointer goes to the owner only on success, so the deleter never calls libusb_exit on a
  // session that failed to start.
  return UsbContext(error == LIBUSB_SUCCESS ? context : nullptr);
}

UsbDeviceList::UsbDeviceList(libusb_context* context) {
  const ssize_t count = libusb_get_device_list(context, &list_);
  // On a negative count (a libusb error), list_ stays null and count_ stays 0, so devices() is
  // empty and the destructor frees nothing.
  if (count < 0) {
    list_ = nullptr;
    return;
  }
  count_ = static_cast<std::size_t>(count);
}

UsbDeviceList::~UsbDeviceList() {
  if (list_ != nullptr) {
    // The 1 also drops the reference the list took on each device, so a device from devices() must
    // not be used after the list is gone.
    libusb_free_device_list(list_, 1);
  }
}

void UsbConfigRelease::operator()(libusb_config_descriptor* config) const { libusb_free_config_descriptor(config); }

UsbConfig UsbConfigOf(libusb_device* device) {
  libusb_config_descriptor* config = nullptr;
  if (libusb_get_active_config_descriptor(device, &config) == LIBUSB_SUCCESS ||
      libusb_get_config_descriptor(device, 0, &config) == LIBUSB_SUCCESS) {
    return UsbConfig(config);
  }
  return nullptr;
}

std::vector<UsbDeviceEntry> ListUsbDevices() {
  int error = 0;
  // The list is declared after the context, so it is destroyed first and is freed while its
  // session still exists.
  const UsbContext context = OpenUsbContext(error);
  if (!context) {
    return {};
  }
  const UsbDeviceList list(context.get());
  std::vector<UsbDeviceEntry> entries;
  for (libusb_device* device : list.devices()) {
    libusb_device_descriptor descriptor{};
    // A device whose descriptor cannot be read is skipped, so entry positions need not match
    // libusb's list positions.
    if (libusb_get_device_descriptor(device, &descriptor) != LIBUSB_SUCCESS) {
      continue;
    }
    UsbDeviceEntry entry;
    entry.bus = libusb_get_bus_number(device);
    entry.address = libusb_get_device_address(device);
    entry.vendorId = descriptor.idVendor;
    entry.productId = descriptor.idProduct;
    const UsbConfig config = UsbConfigOf(device);
    // When the configuration cannot be read, only the device class decides.
    entry.printerClass = descriptor.bDeviceClass == kUsbPrinterClass || (config && hasPrinterInterface(*config));
    entry.devicePath = UsbDevicePath(entry.bus, entry.address);
    entries.push_back(std::move(entry));
  }
  return entries;
}

int DevInfo_UsbDevCount() { return static_cast<int>(ListUsbDevices().size()); }

std::string DevInfo_UsbDevInfo_VidPid(int index) {
  const auto devices = ListUsbDevices();
  // A negative or out-of-range index gives an empty string.
  if (index < 0 || static_cast<std::size_t>(index) >= devices.size()) {
    return "";
  }
  const UsbDeviceEntry& device = devices[static_cast<std::size_t>(index)];
  return UsbIdentityText(device.vendorId, device.productId);
}

}  // namespace vorn
