#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "params/block_codec.h"
#include "params/exit_checks.h"

namespace vorn {

// The four places of the parameter-block settings: S serves most dialogs, A
// the Ash dialogs, P Poplar and Walnut, Y Yew and Spruce.
enum class BlockLayout { S, A, P, Y };

// A setting's encoding and place in the block.
struct BlockSlot {
  BlockEncoding encoding = BlockEncoding::Index;
  BlockPlace place{};

  bool operator==(const BlockSlot&) const = default;
};

// The slot of a setting (by its control name) in a layout; nothing when the
// layout has no place for it. The Bluetooth fields and the dialogs' own paper
// type and command-language rows are the member table's (block_members.h).
[[nodiscard]] std::optional<BlockSlot> LayoutSlot(BlockLayout layout, std::string_view control);

}  // namespace vorn
