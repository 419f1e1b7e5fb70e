#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "protocol/param_block.h"

namespace vorn {

// How a setting's control value is kept in the 256-byte parameter block. The
// control value is the item index in decimal for lists, radio groups and
// check boxes, and the field's text for edit fields.
enum class BlockEncoding {
  Index,       // the item index as one byte; a byte beyond the items selects item 0
  Switch,      // a radio group's index; 0 selects item 0, any other byte item 1
  Number,      // an edit field's number, low 8 bits; read as decimal text
  Octet,       // one field of an address: a Number
  Length,      // millimetres x 8 (dots), 16 bits low byte first; read divided by 8
  Speed,       // the speed item's number; read as the item at byte - 2
  Heat,        // the adjustment's low 8 bits, then 255 when negative, else 0; read selects the item of that text
  CodePage,    // CodePageNumber of the item's name; read through CodePageName
  CharSet,     // the index in the 16 international character sets
  Text,        // the characters, then zero bytes up to the field's size; read up to the first byte below 33
  Check,       // a check box: 1 checked, 0 not
  PaperTypeA,  // index + 1 at the byte after, the kind at the byte (label 1, continuous 0, black mark 2)
  PaperTypeP,  // index at the byte after, the kind at the byte (auto 0, label 1, continuous 0, black mark 2)
  Voltage,     // round(volts x 4096 / 3.3) in 16 bits low byte first; read to one decimal
  PairId,      // the id of the selected pair as one byte; read selects the pair of that id
};

// Where a setting lives: its first byte and, for a text, the field's size.
struct BlockPlace {
  std::size_t at = 0;
  std::size_t size = 1;

  bool operator==(const BlockPlace&) const = default;
};

// A control value read from the block. `outOfList` tells that the byte fitted
// no item and the first item was taken.
struct BlockValue {
  std::string value;
  bool outOfList = false;

  bool operator==(const BlockValue&) const = default;
};

// The control's items as the codec needs them: the item texts for Speed, Heat
// and CodePage, the pair ids for PairId; for the other lists only their number
// counts.
using BlockItems = std::span<const std::string>;

// The control value the block holds for a setting.
[[nodiscard]] BlockValue DecodeBlockValue(const ParamBlock& block, BlockEncoding encoding, BlockPlace place,
                                          BlockItems items);
// Puts a control value into the block, touching only the setting's bytes. The
// value has passed the setting's checks: an index inside the items, a whole
// number in a numeric field, a decimal in the voltage field.
void EncodeBlockValue(ParamBlock& block, BlockEncoding encoding, BlockPlace place, std::string_view value,
                      BlockItems items);

// The bytes a setting occupies, from its place.
[[nodiscard]] std::size_t BlockBytesOf(BlockEncoding encoding, BlockPlace place);

// The gap voltage's field text as a decimal number of volts; nothing when the
// text is not one.
[[nodiscard]] bool ParseVolts(std::string_view text, double& volts);

}  // namespace vorn
