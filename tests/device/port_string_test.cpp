/*
 * Table-driven checks of ParsePortString. Each row gives a port string and either expects no
 * result, or the kind, COM or LPT number, baud rate, host and TCP port the parse must yield. The
 * parsed text must also equal the input unchanged. The valid rows show the defaults a string can
 * leave out: 9600 baud and TCP port 9100.
 */
#include "device/port_string.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

using Kind = PortSpec::Kind;

// In rows with valid false, the fields after valid are never compared, because the test returns
// right after the has_value check.
struct ParseCase {
  const char* text;
  bool valid;
  Kind kind;
  int number;
  int baudRate;
  const char* host;
  int tcpPort;
  // Makes gtest name a failing case by its quoted text rather than by the bytes of the struct.
  friend void PrintTo(const ParseCase& c, std::ostream* out) { *out << "'" << c.text << "'"; }
};

class ParsePortStringCase : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParsePortStringCase, ReadsEveryFormOfThePrinterList) {
  const ParseCase& c = GetParam();
  const auto parsed = ParsePortString(c.text);
  // ASSERT rather than EXPECT, so a wrongly empty result stops the test before parsed is
  // dereferenced.
  ASSERT_EQ(parsed.has_value(), c.valid);
  if (!c.valid) {
    return;
  }
  EXPECT_EQ(parsed->kind, c.kind);
  EXPECT_EQ(parsed->number, c.number);
  // Strings with no BAUDRATE_ part, including USB, LPT and NET ones, still report 9600.
  EXPECT_EQ(parsed->baudRate, c.baudRate);
  EXPECT_EQ(parsed->host, c.host);
  EXPECT_EQ(parsed->tcpPort, c.tcpPort);
  // The parse keeps the whole input string, not just the part after the kind.
  EXPECT_EQ(parsed->text, c.text);
}

// Worked examples: "NET,[fe80::1%eth0]:9101" gives host "fe80::1%eth0" with the brackets removed
// and the zone kept, and port 9101. "NET,fe80::1:9100" keeps the whole text as the host and uses
// the default port 9100. These are refused: a lower-case kind, COM0, port 0, port 70000, an empty
// port after a colon, an empty host or empty brackets, a missing closing bracket, and any unknown
// prefix.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParsePortStringCase,
    ::testing::Values(
        ParseCase{"USB", true, Kind::Usb, 0, 9600, "", 9100},
        ParseCase{"COM1,BAUDRATE_115200", true, Kind::Com, 1, 115200, "", 9100},
        ParseCase{"COM3,BAUDRATE_9600", true, Kind::Com, 3, 9600, "", 9100},
        ParseCase{"COM12", true, Kind::Com, 12, 9600, "", 9100}, ParseCase{"LPT1", true, Kind::Lpt, 1, 9600, "", 9100},
        ParseCase{"NET,192.168.0.33", true, Kind::Net, 0, 9600, "192.168.0.33", 9100},
        ParseCase{"NET,127.0.0.1:40123", true, Kind::Net, 0, 9600, "127.0.0.1", 40123},
        ParseCase{"NET,printer.local", true, Kind::Net, 0, 9600, "printer.local", 9100},
        ParseCase{"NET,printer.local:9101", true, Kind::Net, 0, 9600, "printer.local", 9101},
        ParseCase{"NET,[::1]:9100", true, Kind::Net, 0, 9600, "::1", 9100},
        ParseCase{"NET,[::1]", true, Kind::Net, 0, 9600, "::1", 9100},
        ParseCase{"NET,[fe80::1%eth0]:9101", true, Kind::Net, 0, 9600, "fe80::1%eth0", 9101},
        // Without brackets an address with more than one ":" is an IPv6
        // address as a whole, never an address and a port.
        ParseCase{"NET,::1", true, Kind::Net, 0, 9600, "::1", 9100},
        ParseCase{"NET,fe80::1:9100", true, Kind::Net, 0, 9600, "fe80::1:9100", 9100},
        ParseCase{"NET,[::1", false, Kind::Usb, 0, 0, "", 0}, ParseCase{"NET,[::1]9100", false, Kind::Usb, 0, 0, "", 0},
        ParseCase{"NET,[]:9100", false, Kind::Usb, 0, 0, "", 0}, ParseCase{"NET,[::1]:", false, Kind::Usb, 0, 0, "", 0},
        ParseCase{"NET,[::1]:0", false, Kind::Usb, 0, 0, "", 0}, ParseCase{"NET,:9100", false, Kind::Usb, 0, 0, "", 0},
        ParseCase{"usb", false, Kind::Usb, 0, 0, "", 0}, ParseCase{"COM", false, Kind::Usb, 0, 0, "", 0},
        ParseCase{"COMx,BAUDRATE_9600", false, Kind::Usb, 0, 0, "", 0},
        ParseCase{"COM1,BAUD_9600", false, Kind::Usb, 0, 0, "", 0},
        ParseCase{"COM1,BAUDRATE_", false, Kind::Usb, 0, 0, "", 0}, ParseCase{"COM0", false, Kind::Usb, 0, 0, "", 0},
        ParseCase{"LPT", false, Kind::Usb, 0, 0, "", 0}, ParseCase{"NET,", false, Kind::Usb, 0, 0, "", 0},
        ParseCase{"NET,1.2.3.4:70000", false, Kind::Usb, 0, 0, "", 0},
        ParseCase{"NET,1.2.3.4:", false, Kind::Usb, 0, 0, "", 0}, ParseCase{"", false, Kind::Usb, 0, 0, "", 0},
        ParseCase{"FILE:/etc/passwd", false, Kind::Usb, 0, 0, "", 0}));

}  // namespace
}  // namespace vorn
