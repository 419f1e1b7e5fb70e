#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "core/bytes.h"

namespace vorn::sim {

// Everything a printer keeps in its settings memory, in each of the three ways
// the utility reaches it: named values of the text key channel (by key name
// without quotes), numbered keys of the binary records (each value's bytes:
// one for byte keys, two low byte first for word keys, the text for text
// keys), and the 256-byte parameter block.
struct PrinterSettings {
  std::map<std::string, std::string, std::less<>> values;
  std::map<std::uint16_t, Bytes> keys;
  Bytes block;

  friend bool operator==(const PrinterSettings&, const PrinterSettings&) = default;
};

}  // namespace vorn::sim
