#pragma once

#include <optional>
#include <string>

#include "cli/vornctl.h"
#include "config/printer_list.h"

namespace vorn::cli {

// The printer list vornctl reads: the desktop program's (its per-user one when
// installed), or the one in the --files folder.
std::string PrinterListOf(const VornctlContext& context);

// The printer-list entry whose port string is `port`; nothing when none is.
std::optional<PrinterEntry> ListedEntry(const VornctlContext& context, const std::string& port);

// The model of that entry; empty when there is none.
std::string ListedModel(const VornctlContext& context, const std::string& port);

}  // namespace vorn::cli
