#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/bytes.h"
#include "device/usb_devices.h"

namespace vorn {

// The USB identity text of the printer "USB" reaches: the first printer-class
// device of the maker, else the first printer-class device; nothing when none
// is attached.
std::optional<std::string> AttachedPrinterIdentity(const std::vector<UsbDeviceEntry>& devices);

// The key channel question the TSPL library asks for the production data:
// getval "factory_produce_time".
Bytes ProductionDataQuestion();

}  // namespace vorn
