#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "render/barcode.h"

namespace vorn::render {

// A linear code type as TSPL's BARCODE, EPL's B or CPCL's BARCODE names it:
// the symbology and whether the optional check digit is added.
struct LinearCodeType {
  Symbology symbology;
  bool checkDigit = false;
  bool gs1 = false;
};
[[nodiscard]] std::optional<LinearCodeType> TsplCodeType(std::string_view name);
[[nodiscard]] std::optional<LinearCodeType> EplCodeType(std::string_view name);
[[nodiscard]] std::optional<LinearCodeType> CpclCodeType(std::string_view name);

// The request for a linear code of that type: `narrow` and `wide` in dots,
// the check digit as zint's option.
[[nodiscard]] BarcodeRequest LinearRequest(const LinearCodeType& type, std::string data, int narrow, int wide,
                                           int height);

// QR's error correction letter (L, M, Q, H) as zint's level 1 to 4.
[[nodiscard]] std::optional<int> QrLevel(std::string_view letter);

}  // namespace vorn::render
