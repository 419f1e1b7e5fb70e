#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorn::sim {

// What a named-value printer accepts for the settings its parameter dialogs
// write: each value's words, numbers or form. A value outside them is
// refused and the setting keeps its value, as the printer's own check does.
// Names without a rule (texts such as "bt_name", and every key the
// parameter dialogs do not write) take any value. The wired network
// settings ("eth_dhcp" and the addresses) are the network interface's to
// check (network_settings.h).

// The value the printer stores for a "setval" of `name` (without quotes), or
// nothing when it refuses the value.
std::optional<std::string> AcceptedNamedValue(std::string_view name, std::string_view value);

}  // namespace vorn::sim
