#pragma once

#include <optional>
#include <string>
#include <string_view>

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

}  // namespace vorn::sim
