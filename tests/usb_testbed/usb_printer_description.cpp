/*
 * Builds the emulated printer's USB descriptors and its umockdev device text from a
 * UsbPrinterIdentity. PrinterDescriptors lays out the 18-byte device descriptor, then the
 * configuration with one interface and two bulk endpoints, whose packet size BulkPacketSize takes
 * from the speed. PrinterDeviceText embeds those bytes as hex beside the sysfs path, udev
 * properties and attributes.
 */
#include "usb_testbed/usb_printer_description.h"

#include <cstdio>

namespace vorn::usbtest {

namespace {

// Descriptors store 16-bit fields little-endian: 0x0200 appends 0x00, then 0x02.
void appendWord(Bytes& bytes, std::uint16_t word) {
  bytes.push_back(static_cast<std::uint8_t>(word & 0xFF));
  bytes.push_back(static_cast<std::uint8_t>(word >> 8));
}

// Two lowercase hex digits per byte; the three-char buffer holds them plus the terminator.
std::string hexOf(const Bytes& bytes) {
  std::string text;
  char digits[3];
  for (const std::uint8_t byte : bytes) {
    std::snprintf(digits, sizeof digits, "%02x", byte);
    text += digits;
  }
  return text;
}

// Four zero-padded lowercase hex digits, so 0x1 becomes "0001", as in PRODUCT and idVendor.
std::string fourHex(std::uint16_t value) {
  char text[5];
  std::snprintf(text, sizeof text, "%04x", value);
  return text;
}

}  // namespace

std::size_t BulkPacketSize(const UsbPrinterIdentity& identity) { return identity.highSpeed ? 512 : 64; }

Bytes PrinterDescriptors(const UsbPrinterIdentity& identity) {
  // Length byte 18, then descriptor type 0x01.
  Bytes bytes = {18, 0x01};                           // device descriptor
  appendWord(bytes, 0x0200);                          // USB 2.0
  bytes.insert(bytes.end(), {0x00, 0x00, 0x00, 64});  // class per interface, control packets of 64
  appendWord(bytes, identity.vendorId);
  appendWord(bytes, identity.productId);
  // Device release 1.00, matching bcdDevice=0100 and the "/100" of PRODUCT in the device text.
  appendWord(bytes, 0x0100);
  bytes.insert(bytes.end(), {1, 2, 3, 1});  // string indexes, one configuration

  const auto packet = static_cast<std::uint16_t>(BulkPacketSize(identity));
  bytes.insert(bytes.end(), {9, 0x02});  // configuration descriptor
  // The configuration's total length covers itself, the interface and both endpoints: 9+9+7+7 = 32
  // bytes.
  appendWord(bytes, 9 + 9 + 7 + 7);
  bytes.insert(bytes.end(), {1, 1, 0, 0xC0, 50});             // one interface, self-powered, 100 mA
  bytes.insert(bytes.end(), {9, 0x04, 0, 0, 2, 7, 1, 2, 0});  // printer interface, bidirectional
  // Attribute 0x02 marks a bulk endpoint; the max packet size and an interval of 0 follow.
  bytes.insert(bytes.end(), {7, 0x05, kBulkOutEndpoint, 0x02});
  appendWord(bytes, packet);
  bytes.push_back(0);
  bytes.insert(bytes.end(), {7, 0x05, kBulkInEndpoint, 0x02});
  appendWord(bytes, packet);
  bytes.push_back(0);
  return bytes;
}

std::string PrinterDeviceText(const UsbPrinterIdentity& identity) {
  // Drops the leading "/sys" for the P: line, so "/sys/devices/..." becomes "/devices/...".
  const std::string sysPath = std::string(kPrinterSysPath).substr(std::string("/sys").size());
  // Bus 001 and device 002 match kPrinterDeviceNode, and speed is 480 at high speed, else 12, in
  // step with BulkPacketSize.
  return "P: " + sysPath +
         "\n"
         "N: bus/usb/001/002\n"
         "E: DEVNAME=/dev/bus/usb/001/002\n"
         "E: DEVTYPE=usb_device\n"
         "E: DRIVER=usb\n"
         "E: PRODUCT=" +
         fourHex(identity.vendorId) + "/" + fourHex(identity.productId) +
         "/100\n"
         "E: TYPE=0/0/0\n"
         "E: BUSNUM=001\n"
         "E: DEVNUM=002\n"
         "E: MAJOR=189\n"
         "E: MINOR=1\n"
         "E: SUBSYSTEM=usb\n"
         "A: idVendor=" +
         fourHex(identity.vendorId) +
         "\\n\n"
         "A: idProduct=" +
         fourHex(identity.productId) +
         "\\n\n"
         "A: bcdDevice=0100\\n\n"
         "A: bDeviceClass=00\\n\n"
         "A: bNumConfigurations=1\\n\n"
         "A: bConfigurationValue=1\\n\n"
         "A: bNumInterfaces= 1\\n\n"
         "A: busnum=1\\n\n"
         "A: devnum=2\\n\n"
         "A: maxchild=0\\n\n"
         "A: version= 2.00\\n\n"
         "A: speed=" +
         (identity.highSpeed ? "480" : "12") +
         "\\n\n"
         "A: manufacturer=" +
         identity.manufacturer +
         "\\n\n"
         "A: product=" +
         identity.product +
         "\\n\n"
         "A: serial=" +
         identity.serial +
         "\\n\n"
         "H: descriptors=" +
         hexOf(PrinterDescriptors(identity)) + "\n";
}

}  // namespace vorn::usbtest
