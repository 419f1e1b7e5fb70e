/*
 * Checks and normalises the wired network settings and copies them between the named-value map and
 * the parameter block. normalAddress is the one address parser. AcceptedNetworkValue returns its
 * text, and octetsOf reads that text back into bytes for PutNetworkIntoBlock. TakeNetworkFromBlock
 * writes the block's bytes as dotted text, in the same normal form. Both block functions do
 * nothing with a block shorter than kBlockSize.
 */
#include "sim/network_settings.h"

#include <algorithm>
#include <array>

#include "sim/param_block.h"

namespace vorn::sim {

namespace {

constexpr std::string_view kDhcp = "eth_dhcp";
constexpr std::array<std::string_view, 3> kAddresses = {"eth_ip", "eth_mask", "eth_gateway"};

constexpr std::size_t kDhcpAt = 84;
// Where each address starts in the block, in the order of kAddresses.
constexpr std::array<std::size_t, 3> kAddressesAt = {88, 92, 96};
constexpr std::uint8_t kDhcpOnByte = 0;
constexpr std::uint8_t kDhcpOffByte = 1;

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
    // Reading stops after four digits, so an overlong group is caught by the check below rather
    // than growing the int.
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

// The four octets of an address the interface accepts.
std::optional<std::array<std::uint8_t, kOctets>> octetsOf(std::string_view value) {
  // The normal form holds exactly four digit groups separated by dots, so the loop needs no
  // checks; each ++at steps over a dot, or past the end after the last group.
  const std::optional<std::string> normal = normalAddress(value);
  if (!normal) return std::nullopt;
  std::array<std::uint8_t, kOctets> octets{};
  std::size_t at = 0;
  for (std::uint8_t& octet : octets) {
    int number = 0;
    for (; at < normal->size() && (*normal)[at] != '.'; ++at) number = number * 10 + ((*normal)[at] - '0');
    octet = static_cast<std::uint8_t>(number);
    ++at;
  }
  return octets;
}

}  // namespace

bool IsNetworkSetting(std::string_view name) { return name == kDhcp || isAddress(name); }

// Any name that is not a network setting gives nothing.
std::optional<std::string> AcceptedNetworkValue(std::string_view name, std::string_view value) {
  if (name == kDhcp) {
    if (value == "on" || value == "off") return std::string(value);
    return std::nullopt;
  }
  if (isAddress(name)) return normalAddress(value);
  return std::nullopt;
}

void PutNetworkIntoBlock(const std::map<std::string, std::string, std::less<>>& values, Bytes& block) {
  if (block.size() < kBlockSize) return;
  // The DHCP byte is written only when the stored value is "on" or "off"; any other value leaves
  // the byte as it was.
  if (const auto dhcp = values.find(kDhcp); dhcp != values.end() && AcceptedNetworkValue(kDhcp, dhcp->second)) {
    block[kDhcpAt] = dhcp->second == "on" ? kDhcpOnByte : kDhcpOffByte;
  }
  for (std::size_t i = 0; i < kAddresses.size(); ++i) {
    const auto address = values.find(kAddresses[i]);
    if (address == values.end()) continue;
    if (const auto octets = octetsOf(address->second)) {
      std::copy(octets->begin(), octets->end(), block.begin() + static_cast<std::ptrdiff_t>(kAddressesAt[i]));
    }
  }
  // The checksum is recomputed even when no byte changed, so the block stays sound for BlockFault.
  StoreChecksum(block);
}

void TakeNetworkFromBlock(std::span<const std::uint8_t> block,
                          std::map<std::string, std::string, std::less<>>& values) {
  if (block.size() < kBlockSize) return;
  // Only byte 0 reads as "on"; every other byte reads as "off".
  values.insert_or_assign(std::string(kDhcp), block[kDhcpAt] == kDhcpOnByte ? "on" : "off");
  for (std::size_t i = 0; i < kAddresses.size(); ++i) {
    std::string address;
    for (int octet = 0; octet < kOctets; ++octet) {
      if (octet > 0) address.push_back('.');
      address += std::to_string(block[kAddressesAt[i] + static_cast<std::size_t>(octet)]);
    }
    // All three addresses are always written, replacing any named values already present.
    values.insert_or_assign(std::string(kAddresses[i]), address);
  }
}

}  // namespace vorn::sim
