#pragma once

#include <string_view>

#include "sim/model_profile.h"

namespace vorn::sim {

// Gives a model of the parameter-block families the block its printer keeps:
// every byte its dialog shows holds a value of that setting's list or range,
// in the places of the model's layout, and every other byte of 1 to 253 is
// non-zero, so that a byte written back unchanged can be told from one the
// utility cleared. Other models are left as they are.
void ApplyBlockFamily(ModelProfile& profile);

// True for a model whose block holds the wired network settings (DHCP at 84,
// the addresses at 88 to 99): the layouts of the label dialogs and of the
// Ash dialogs. Its named network values and those bytes are one
// configuration (see network_settings.h).
[[nodiscard]] bool BlockHoldsNetwork(std::string_view model);

}  // namespace vorn::sim
