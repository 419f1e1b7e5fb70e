#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

// The port types of the printer manager, in the order of its choice box.
inline constexpr std::array<const char*, 4> kPrinterPortTypes = {"USB", "COM", "LPT", "NET"};
inline constexpr int kPortTypeUsb = 0;
inline constexpr int kPortTypeCom = 1;
inline constexpr int kPortTypeLpt = 2;
inline constexpr int kPortTypeNet = 3;

// The baud rates offered for a serial printer; a newly chosen serial port
// starts at the last (115200).
inline constexpr std::array<const char*, 6> kPrinterBaudRates = {"4800", "9600", "19200", "38400", "57600", "115200"};
// The address a newly chosen network port starts with.
inline constexpr const char* kDefaultPrinterAddress = "192.168.0.33";

// What the port controls of the printer manager hold. Listed port names keep
// their trailing ":" ("COM3:", "LPT1:").
struct PortChoice {
  int portType = kPortTypeUsb;
  std::string serialPort;
  std::string baudRate;
  std::string parallelPort;
  std::string address;
};

// The port string of the choice:
//   USB  "USB"
//   COM  the port name without ":", ",BAUDRATE_", the baud rate ("COM3,BAUDRATE_9600")
//   LPT  the port name without ":" ("LPT1")
//   NET  "NET," and the address as typed ("NET,192.168.0.33")
std::string ComposePortString(const PortChoice& choice);

// The stored parts of a port string, for selecting them in the controls: for
// "COM" the port name (the part before the first ",", with ":" added) and the
// baud rate (the text after the first "_" of the second part); for "LPT" the
// port string with ":" added; for "NET" the port string without its leading
// "NET,".
struct StoredPort {
  std::string portName;
  std::string baudRate;
  std::string address;
};
StoredPort SplitStoredPort(std::string_view portType, std::string_view portString);

// Index of the port type, compared without regard to case; -1 when unknown.
[[nodiscard]] int PortTypeIndex(std::string_view portType);

// Index of the item equal to `text` without regard to case; 0 when none is
// (the first item is selected instead); -1 for an empty list.
[[nodiscard]] int SelectIgnoringCase(const std::vector<std::string>& items, std::string_view text);

// A network printer's address as the printer list can hold it. Whatever the
// port layer may resolve is kept as typed (an IPv4 address, a host name, an
// IPv6 address in brackets, each with ":" and a TCP port or without); the
// connection test tells whether it leads to a printer. Refused is only what
// would break the list's line: an empty address, "|" (the field separator),
// "," (the port-string separator) and control characters, and a host in
// digits and dots that is not four decimal numbers from 0 to 255 without
// leading zeros (the resolver would read "192.168.000.033" as .27).
[[nodiscard]] bool IsStorablePrinterAddress(std::string_view address);

}  // namespace vorn
