#pragma once

#include <optional>
#include <string>

#include "config/printer_list.h"

namespace vorn::cli {

// The printer-list entry whose port string is `port`, from the list in the
// data files folder; nothing when none is.
std::optional<PrinterEntry> ListedEntry(const std::string& filesDir, const std::string& port);

// The model of that entry; empty when there is none.
std::string ListedModel(const std::string& filesDir, const std::string& port);

}  // namespace vorn::cli
