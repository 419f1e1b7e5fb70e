#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "core/clock.h"
#include "device/usb_bulk_link.h"

namespace vorn {

// One interface setting of an attached device, as the choice of the printer
// interface sees it.
struct UsbInterfaceCandidate {
  std::size_t device = 0;  // the device's position in the enumeration
  std::uint16_t vendorId = 0;
  int interfaceNumber = 0;
  int altSetting = 0;
  int interfaceClass = 0;
  std::optional<std::uint8_t> bulkOut;  // endpoint addresses
  std::optional<std::uint8_t> bulkIn;
};

// The interface setting "USB" opens, as a position in `candidates` (given in
// enumeration order): the first printer-class interface that can take data
// (has a bulk OUT endpoint), on a Vorn device when one is attached, else on
// the first device; of that interface's settings, the first that can also
// answer (has a bulk IN endpoint), else its first. Nothing when no interface
// qualifies.
std::optional<std::size_t> ChoosePrinterInterface(std::span<const UsbInterfaceCandidate> candidates);

// Finds the printer through libusb and opens it. The kernel's printer driver
// (usblp) lets go of the interface while it is claimed and takes it back when
// it is released. Transfers wait under `clock`, so the window it keeps alive
// goes on painting while the printer takes or gives its bytes.
class LibusbLinkOpener : public UsbLinkOpener {
 public:
  explicit LibusbLinkOpener(Clock& clock) : clock_(clock) {}
  UsbOpening openPrinter() override;

 private:
  Clock& clock_;
};

}  // namespace vorn
