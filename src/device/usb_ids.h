#pragma once

#include <cstdint>

#include "models/usb_identity.h"

namespace vorn {

// The USB vendor id of Vorn, the printers' maker. "USB" opens a printer of this
// vendor before any other printer, and packaging/60-vorn-printers.rules gives
// the operator access to the devices of this vendor.
inline constexpr std::uint16_t kVornUsbVendorId = kMakerUsbVendorId;

// The interface class of USB printers (bInterfaceClass).
inline constexpr std::uint8_t kUsbPrinterClass = 7;

}  // namespace vorn
