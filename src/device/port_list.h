#pragma once

#include <string>
#include <vector>

#include "device/com_registry.h"

namespace vorn {

// The system's printer ports of one kind, as the printer manager offers them.
struct PrinterPorts {
  // Each name with a trailing ":":
  //  - "COM": "COMn:" for the serial devices present (ComPortRegistry::listPorts);
  //  - "LPT": "LPTn:" for the parallel ports present (ListParallelPorts over `deviceDir`);
  //  - "TCPIP": none. Linux keeps no list of network printer ports (a print
  //    queue's address lives in its own configuration), so the operator types
  //    the printer's address.
  // Any other kind gives none either.
  std::vector<std::string> names;
  // The system has no printer port at all, of any kind: not the same as none
  // of the kind asked for, and the operator is told so.
  bool nonePresent = false;
};

PrinterPorts ListPrinterPorts(const std::string& kind, ComPortRegistry& registry,
                              const std::string& deviceDir = "/dev/");

// A port a printer can be reached through, for the port listing of the command line.
struct PrinterPortEntry {
  std::string portName;     // as port strings name it: "COM3", "LPT1", "USB"
  std::string devicePath;   // the device node
  std::string description;  // what the device says it is, or its USB identity
};

// Every serial and parallel port present and every printer-class USB device
// (all reached through "USB"; the one "USB" opens is the first Vorn printer,
// else the first printer), in that order.
std::vector<PrinterPortEntry> ListPrinterPortDetails(ComPortRegistry& registry, const std::string& deviceDir = "/dev/");

}  // namespace vorn
