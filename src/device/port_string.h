#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorn {

// The TCP port of a network printer when the port string names none.
inline constexpr int kDefaultPrinterTcpPort = 9100;

// The parsed form of a printer-list port string:
//   "USB"                      the first printer-class USB device
//   "COMn,BAUDRATE_b"          serial port n at b baud, 8 data bits, no parity, 1 stop bit
//   "LPTn"                     parallel port n
//   "NET,address[:port]"       TCP to the address (an IPv4 address, a host
//                              name, or an IPv6 address in brackets, which may
//                              go without them when no port follows), port
//                              kDefaultPrinterTcpPort unless given
struct PortSpec {
  enum class Kind { Usb, Com, Lpt, Net };

  Kind kind = Kind::Usb;
  int number = 0;                        // COM and LPT: the port number
  int baudRate = 9600;                   // COM
  std::string host;                      // NET, without the brackets of an IPv6 address
  int tcpPort = kDefaultPrinterTcpPort;  // NET
  std::string text;                      // the port string as given

  friend bool operator==(const PortSpec&, const PortSpec&) = default;
};

// Nothing when the text has none of the forms above.
std::optional<PortSpec> ParsePortString(std::string_view text);

}  // namespace vorn
