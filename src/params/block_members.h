#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "params/block_layouts.h"
#include "params/exit_checks.h"

namespace vorn {

// The Bluetooth fields of a block dialog: a 16-byte name, a 4-byte password
// and, where the dialog has it, a simple-pairing byte.
struct BlockBluetooth {
  BlockPlace name;
  BlockPlace password;
  std::optional<std::size_t> simplePairing;
  // The characters the name field accepts.
  std::size_t nameMaxLength = 16;
};

// One row of the member table: a block dialog, its layout, the settings it
// keeps in the block (control names, in the table's order) and the lists and
// limits that differ from the common ones.
struct BlockMember {
  std::string_view dialog;
  BlockLayout layout;
  std::vector<std::string_view> settings;
  // Fixed items of a list, by control; "speed" lists not named here are
  // filled by FillPrintSpeedList.
  std::vector<std::pair<std::string_view, std::vector<std::string>>> items;
  // Exit-check limits, by control; a numeric field not named is not checked.
  std::vector<std::pair<std::string_view, FieldLimits>> limits;
  std::optional<BlockBluetooth> bluetooth;
};

// The member-table row of a dialog class ("T_frmParaSet_Larch"); null for any
// other dialog.
[[nodiscard]] const BlockMember* FindBlockMember(std::string_view dialog);
// Every row, in the table's order.
[[nodiscard]] const std::vector<BlockMember>& BlockMembers();

// Where the member keeps a setting: its Bluetooth fields, Walnut's paper type
// (an index at 58), Hazel's command language (a pair id at 61), otherwise the
// layout's place.
[[nodiscard]] std::optional<BlockSlot> MemberSlot(const BlockMember& member, std::string_view control);

// The items of a member's list, by control, when the table fixes them.
[[nodiscard]] const std::vector<std::string>* MemberItems(const BlockMember& member, std::string_view control);
// The exit-check limits of a member's numeric field, when it has them.
[[nodiscard]] std::optional<FieldLimits> MemberLimits(const BlockMember& member, std::string_view control);

// The names of the Bluetooth controls.
inline constexpr std::string_view kBtName = "txtBTName";
inline constexpr std::string_view kBtPassword = "txtBTPWD";
inline constexpr std::string_view kBtSimplePairing = "chkSimplePairing";
// The twelve fields of the address, mask and gateway.
inline constexpr std::string_view kAddressFields[] = {"txtIP1",      "txtIP2",      "txtIP3",      "txtIP4",
                                                      "txtSubnet1",  "txtSubnet2",  "txtSubnet3",  "txtSubnet4",
                                                      "txtGateway1", "txtGateway2", "txtGateway3", "txtGateway4"};

}  // namespace vorn
