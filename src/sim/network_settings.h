#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/bytes.h"

namespace vorn::sim {

// The wired network settings a printer's network interface keeps: "eth_dhcp",
// "eth_ip", "eth_mask" and "eth_gateway". The interface checks a value when it
// is set and keeps it at once in its own store, without "save_param".
bool IsNetworkSetting(std::string_view name);

// The value the interface keeps for a setval of `name`: "on" or "off" for the
// DHCP switch; for an address four decimal octets from 0 to 255, written
// without leading zeros and without the point that may follow the last one
// ("192.0.2.7." keeps "192.0.2.7"). Nothing for a value the interface refuses.
std::optional<std::string> AcceptedNetworkValue(std::string_view name, std::string_view value);

// A parameter block of the layouts with Ethernet holds the same settings the
// named values do, for one network interface: the DHCP switch at byte 84 (0
// on, any other value off; off is written as 1), the address at 88, the mask
// at 92 and the gateway at 96, one octet a byte. A printer of such a layout
// keeps the two views of its one configuration alike.

// The block with the network settings of `values` put in and its checksum
// made afresh; a value that is missing or not a whole address leaves its
// bytes as they were.
void PutNetworkIntoBlock(const std::map<std::string, std::string, std::less<>>& values, Bytes& block);

// The named network values as the block holds them.
void TakeNetworkFromBlock(std::span<const std::uint8_t> block, std::map<std::string, std::string, std::less<>>& values);

}  // namespace vorn::sim
