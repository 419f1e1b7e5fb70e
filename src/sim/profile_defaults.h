#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "sim/printer_settings.h"

namespace vorn::sim {

// What every built-in model starts with before its own table entry adds to it
// or overrides: a value for each named key of the text key channel, the
// numbered keys the record dialogs read, and a sealed parameter block in the
// most common layout.
PrinterSettings CommonSettings();

// Bytes at a place of the parameter block.
struct BlockBytes {
  std::size_t offset;
  std::initializer_list<std::uint8_t> bytes;
};

// Copies the bytes into the block; bytes beyond its end are left out.
void PutBlockBytes(Bytes& block, const BlockBytes& place);

}  // namespace vorn::sim
