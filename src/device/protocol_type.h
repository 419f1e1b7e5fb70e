#pragma once

#include <string>

#include "core/selected_printer.h"

namespace vorn {

// Sets the command language in use.
void SetProtocolType(SelectedPrinter& selected, int code);

// The code of a printer-list port type: "USB" 1, "COM" 2, "LPT" 3, "NET" 4,
// any other text 0 (exact comparison).
[[nodiscard]] int PortTypeCode(const std::string& name);

}  // namespace vorn
