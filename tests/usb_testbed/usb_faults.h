#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace vorn::usbtest {

// What goes wrong on the emulated printer. Each fault strikes a given number
// of times and is then cleared, so the program's next attempt meets a
// printer that works again.
struct UsbFaults {
  // The cable is pulled once this many bytes went out; the printer is
  // plugged in again once the program has closed the device.
  std::optional<std::size_t> pullAfterBytes;
  // IN transfers that stall the endpoint (it stays stalled until cleared).
  int inStalls = 0;
  // OUT transfers that stall the endpoint.
  int outStalls = 0;
  // IN transfers that never complete.
  int hungReads = 0;
  // Claims of the interface refused as busy: another program holds it.
  int busyClaims = 0;
  // Attempts to detach the kernel's printer driver that it refuses.
  int refusedDetaches = 0;
};

// Adds one --fault argument: "pull-after=N", "stall-in[=K]",
// "stall-out[=K]", "hang[=K]", "busy=K", "refuse-detach[=K]". False for
// anything else.
[[nodiscard]] bool AddFault(UsbFaults& faults, const std::string& text);

}  // namespace vorn::usbtest
