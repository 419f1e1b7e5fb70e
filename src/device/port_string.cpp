#include "device/port_string.h"

#include <charconv>

namespace vorn {

namespace {

// A positive decimal number that is the whole text.
std::optional<int> wholeNumber(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value <= 0) {
    return std::nullopt;
  }
  return value;
}

std::optional<PortSpec> parseCom(std::string_view text, PortSpec parsed) {
  constexpr std::string_view kBaudTag = "BAUDRATE_";
  const auto comma = text.find(',');
  const auto number = wholeNumber(text.substr(3, comma == std::string_view::npos ? std::string_view::npos : comma - 3));
  if (!number) {
    return std::nullopt;
  }
  parsed.kind = PortSpec::Kind::Com;
  parsed.number = *number;
  if (comma != std::string_view::npos) {
    const std::string_view rest = text.substr(comma + 1);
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

std::optional<PortSpec> parseNet(std::string_view address, PortSpec parsed) {
  parsed.kind = PortSpec::Kind::Net;
  const auto colon = address.rfind(':');
  if (colon != std::string_view::npos) {
    const auto port = wholeNumber(address.substr(colon + 1));
    if (!port || *port > 65535) {
      return std::nullopt;
    }
    parsed.tcpPort = *port;
    address = address.substr(0, colon);
  }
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
