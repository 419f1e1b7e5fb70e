/*
 * Converts between the dialog's port choice and the port string stored in the printer list, and
 * checks values before they are stored. ComposePortString writes "COM1,BAUDRATE_9600", a bare
 * parallel port name, "NET,<address>" or the USB type name. SplitStoredPort reads these back,
 * restoring the trailing ':' that the port lists use. PortTypeIndex and SelectIgnoringCase match
 * names regardless of ASCII case. IsStorablePrinterAddress refuses '|', ',', control characters,
 * and hosts in digits and dots that are not four decimal numbers.
 */
#include "app/printer_port_choice.h"

#include <arpa/inet.h>

#include <string>

#include "core/text_helpers.h"

namespace vorn {
namespace {

constexpr std::string_view kBaudTag = ",BAUDRATE_";
constexpr std::string_view kNetPrefix = "NET,";
// Control characters beyond C0: DEL, and U+0080 to U+009F, which UTF-8 writes
// as C2 80 to C2 9F.
constexpr unsigned char kDelete = 0x7F;
constexpr unsigned char kUtf8C1Lead = 0xC2;
constexpr unsigned char kUtf8C1FirstTrail = 0x80;
constexpr unsigned char kUtf8C1LastTrail = 0x9F;

std::string WithoutColon(std::string_view portName) {
  // Port lists name ports with a trailing ':', which the stored string leaves out: "COM3:" becomes
  // "COM3".
  if (portName.ends_with(':')) {
    portName.remove_suffix(1);
  }
  return std::string(portName);
}

// The host of "host" or "host:port"; a bracketed IPv6 literal has no dotted form.
std::string_view HostPart(std::string_view address) {
  return address.starts_with('[') ? std::string_view() : address.substr(0, address.find(':'));
}

// A host written only in digits and dots is read by the system's resolver in
// the old forms too: "033" in octal, "10.1" as 10.0.0.1. The operator means
// four decimal numbers, so only that form is taken.
bool IsPlainDottedAddress(std::string_view host) {
  const bool dotted = !host.empty() && host.find_first_not_of("0123456789.") == std::string_view::npos;
  if (!dotted) {
    // Hosts holding letters, and the empty host of a bracketed literal, pass this check.
    return true;
  }
  in_addr parsed{};
  // With AF_INET, inet_pton takes only the four-part dotted decimal form, so "10.1" gives 0 and is
  // refused.
  return ::inet_pton(AF_INET, std::string(host).c_str(), &parsed) == 1;
}

}  // namespace

std::string ComposePortString(const PortChoice& choice) {
  switch (choice.portType) {
    case kPortTypeCom:
      return WithoutColon(choice.serialPort).append(kBaudTag).append(choice.baudRate);
    case kPortTypeLpt:
      return WithoutColon(choice.parallelPort);
    case kPortTypeNet:
      return std::string(kNetPrefix).append(choice.address);
    default:
      // Any other type, USB included, is stored as the USB type's name.
      return kPrinterPortTypes[kPortTypeUsb];
  }
}

StoredPort SplitStoredPort(std::string_view portType, std::string_view portString) {
  StoredPort stored;
  switch (PortTypeIndex(portType)) {
    case kPortTypeCom: {
      const std::size_t comma = portString.find(',');
      // Without a comma the whole string is the port name and the rate stays empty.
      stored.portName = std::string(portString.substr(0, comma)).append(":");
      if (comma != std::string_view::npos) {
        // The second field runs to the next comma or the end, and the rate is its text after the
        // first '_': "COM3,BAUDRATE_9600" gives "COM3:" and "9600".
        const std::string_view second = portString.substr(comma + 1, portString.find(',', comma + 1) - comma - 1);
        const std::size_t underscore = second.find('_');
        if (underscore != std::string_view::npos) {
          stored.baudRate = std::string(second.substr(underscore + 1));
        }
      }
      break;
    }
    case kPortTypeLpt:
      stored.portName = std::string(portString).append(":");
      break;
    case kPortTypeNet:
      // A string without the "NET," prefix is taken whole as the address.
      stored.address =
          std::string(portString.starts_with(kNetPrefix) ? portString.substr(kNetPrefix.size()) : portString);
      break;
    default:
      break;
  }
  return stored;
}

int PortTypeIndex(std::string_view portType) {
  const std::string lower = AsciiLower(portType);
  for (std::size_t i = 0; i < kPrinterPortTypes.size(); ++i) {
    if (lower == AsciiLower(kPrinterPortTypes[i])) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int SelectIgnoringCase(const std::vector<std::string>& items, std::string_view text) {
  if (items.empty()) {
    return -1;
  }
  const std::string lower = AsciiLower(text);
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (AsciiLower(items[i]) == lower) {
      return static_cast<int>(i);
    }
  }
  // No match selects the first item; a caller that needs a real match compares the item again, as
  // KeepStored does.
  return 0;
}

bool IsStorablePrinterAddress(std::string_view address) {
  if (address.empty()) {
    return false;
  }
  for (std::size_t i = 0; i < address.size(); ++i) {
    const auto byte = static_cast<unsigned char>(address[i]);
    // Past the end the next byte counts as 0, so a trailing C2 alone is not a C1 control.
    const auto next = i + 1 < address.size() ? static_cast<unsigned char>(address[i + 1]) : 0;
    const bool c1Control = byte == kUtf8C1Lead && next >= kUtf8C1FirstTrail && next <= kUtf8C1LastTrail;
    if (byte == '|' || byte == ',' || byte < ' ' || byte == kDelete || c1Control) {
      return false;
    }
  }
  return IsPlainDottedAddress(HostPart(address));
}

}  // namespace vorn
