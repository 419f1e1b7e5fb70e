/*
 * Turns a printer-list port string into a PortSpec. ParsePortString picks the form by its prefix,
 * and wholeNumber accepts only a positive decimal number that is the whole text. parseCom and
 * parseNet fill their fields into a copy that already holds the given text. Fields a string does
 * not name keep the defaults of PortSpec.
 */
#include "device/port_string.h"

#include <charconv>

namespace vorn {

namespace {

// A positive decimal number that is the whole text.
std::optional<int> wholeNumber(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // This rejects "", "0", "-1", "3x", "+3" and numbers too large for int.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value <= 0) {
    return std::nullopt;
  }
  return value;
}

std::optional<PortSpec> parseCom(std::string_view text, PortSpec parsed) {
  constexpr std::string_view kBaudTag = "BAUDRATE_";
  const auto comma = text.find(',');
  // The number runs up to the comma or the end. "COM3,BAUDRATE_115200" gives port 3 at 115200
  // baud. "COM3" gives port 3 and keeps baudRate 9600, and a bare "COM" fails.
  const auto number = wholeNumber(text.substr(3, comma == std::string_view::npos ? std::string_view::npos : comma - 3));
  if (!number) {
    return std::nullopt;
  }
  parsed.kind = PortSpec::Kind::Com;
  parsed.number = *number;
  if (comma != std::string_view::npos) {
    const std::string_view rest = text.substr(comma + 1);
    // Any suffix other than "BAUDRATE_b" makes the whole string invalid, for example "COM3,9600".
    if (!rest.starts_with(kBaudTag)) {
      return std::nullopt;
    }
    const auto baud = wholeNumber(rest.substr(kBaudTag.size()));
    if (!baud) {
      return std::nullopt;
    }
    parsed.baudRate = *baud;
  }
  return parsed;
}

// "host", "host:port", "[IPv6 address]" or "[IPv6 address]:port". Without
// brackets an address with more than one ":" is an IPv6 address as a whole.
std::optional<PortSpec> parseNet(std::string_view address, PortSpec parsed) {
  parsed.kind = PortSpec::Kind::Net;
  std::optional<std::string_view> port;
  if (address.starts_with('[')) {
    const auto close = address.find(']');
    if (close == std::string_view::npos) {
      return std::nullopt;
    }
    const std::string_view after = address.substr(close + 1);
    if (!after.empty()) {
      if (!after.starts_with(':')) {
        return std::nullopt;
      }
      port = after.substr(1);
    }
    // The brackets are dropped: "[::1]:9100" gives host "::1" and port 9100.
    address = address.substr(1, close - 1);
  } else if (const auto colon = address.find(':');
             colon != std::string_view::npos && address.find(':', colon + 1) == std::string_view::npos) {
    port = address.substr(colon + 1);
    address = address.substr(0, colon);
  }
  if (port) {
    const auto number = wholeNumber(*port);
    // Port 0 fails in wholeNumber, and anything above 65535 fails here.
    if (!number || *number > 65535) {
      return std::nullopt;
    }
    parsed.tcpPort = *number;
  }
  // "NET,:9100" or "NET,[]" leave an empty host, so the string has no valid form.
  if (address.empty()) {
    return std::nullopt;
  }
  parsed.host = std::string(address);
  return parsed;
}

}  // namespace

std::optional<PortSpec> ParsePortString(std::string_view text) {
  PortSpec parsed;
  parsed.text = std::string(text);
  // Only the exact text "USB" matches; "usb" or "USB1" fall through to nothing.
  if (text == "USB") {
    parsed.kind = PortSpec::Kind::Usb;
    return parsed;
  }
  if (text.starts_with("COM")) {
    return parseCom(text, parsed);
  }
  if (text.starts_with("LPT")) {
    const auto number = wholeNumber(text.substr(3));
    if (!number) {
      return std::nullopt;
    }
    parsed.kind = PortSpec::Kind::Lpt;
    parsed.number = *number;
    return parsed;
  }
  if (text.starts_with("NET,")) {
    return parseNet(text.substr(4), parsed);
  }
  return std::nullopt;
}

}  // namespace vorn
