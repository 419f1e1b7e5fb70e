/*
 * Finds the USB identity text of the attached printer and builds the key-channel question for the
 * production data.
 */
#include "device/printer_identity.h"

#include <algorithm>
#include <string>

#include "device/key_line_words.h"
#include "device/usb_ids.h"

namespace vorn {

std::optional<std::string> AttachedPrinterIdentity(const std::vector<UsbDeviceEntry>& devices) {
  auto printer = std::find_if(devices.begin(), devices.end(), [](const UsbDeviceEntry& device) {
    return device.printerClass && device.vendorId == kVornUsbVendorId;
  });
  // The maker's printer is preferred. Only when none is attached does any printer-class device
  // count.
  if (printer == devices.end()) {
    printer =
        std::find_if(devices.begin(), devices.end(), [](const UsbDeviceEntry& device) { return device.printerClass; });
  }
  if (printer == devices.end()) {
    return std::nullopt;
  }
  return UsbIdentityText(printer->vendorId, printer->productId);
}

Bytes ProductionDataQuestion() {
  // The question is kKeyPrefix, then "getval " and the quoted value name, then kLineEnd.
  std::string line(kKeyPrefix.begin(), kKeyPrefix.end());
  line.append("getval ").append(kValFactoryProduceTime).append(kLineEnd.begin(), kLineEnd.end());
  return TextBytes(line);
}

}  // namespace vorn
