#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/vornctl.h"
#include "params/settings_engine.h"

namespace vorn::cli {

// The block as a hexadecimal dump: 16 bytes a line, each line led by the
// offset of its first byte ("0000  78 01 ...").
void PrintBlockDump(std::span<const std::uint8_t> block, VornctlContext& context);

// Whether the family is one of the parameter-block dialogs.
[[nodiscard]] bool KeepsParamBlock(const SettingsFamily& family);

// For a block family that has read its block: the dump, then the dialog's
// class and the settings it decoded, one a line, in the dialog's order: the
// offsets of the setting's bytes in the dump's form, the control name and
// value as a settings file holds them, and for a list the item shown (`text`
// gives a catalogue key's text). A setting whose byte fitted no item is marked.
void PrintDecodedBlock(const SettingsFamily& family, const std::vector<std::string>& outOfList,
                       const std::function<std::string(std::string_view)>& text, VornctlContext& context);

}  // namespace vorn::cli
