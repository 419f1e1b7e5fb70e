#include "sim/network_settings.h"

#include <array>

namespace vorn::sim {

namespace {

constexpr std::string_view kDhcp = "eth_dhcp";
constexpr std::array<std::string_view, 3> kAddresses = {"eth_ip", "eth_mask", "eth_gateway"};

constexpr int kOctets = 4;
constexpr int kOctetDigits = 3;
constexpr int kOctetMaximum = 255;

bool isAddress(std::string_view name) {
  for (std::string_view address : kAddresses) {
    if (name == address) return true;
  }
  return false;
}

std::optional<std::string> normalAddress(std::string_view value) {
  if (!value.empty() && value.back() == '.') value.remove_suffix(1);
  std::string normal;
  int octets = 0;
  while (true) {
    int octet = 0;
    int digits = 0;
    while (!value.empty() && value.front() >= '0' && value.front() <= '9' && digits < kOctetDigits + 1) {
      octet = octet * 10 + (value.front() - '0');
      ++digits;
      value.remove_prefix(1);
    }
    if (digits == 0 || digits > kOctetDigits || octet > kOctetMaximum) return std::nullopt;
    normal += std::to_string(octet);
    if (++octets == kOctets) break;
    if (value.empty() || value.front() != '.') return std::nullopt;
    value.remove_prefix(1);
    normal.push_back('.');
  }
  if (!value.empty()) return std::nullopt;
  return normal;
}

}  // namespace

bool IsNetworkSetting(std::string_view name) { return name == kDhcp || isAddress(name); }

std::optional<std::string> AcceptedNetworkValue(std::string_view name, std::string_view value) {
  if (name == kDhcp) {
    if (value == "on" || value == "off") return std::string(value);
    return std::nullopt;
  }
  if (isAddress(name)) return normalAddress(value);
  return std::nullopt;
}

}  // namespace vorn::sim
