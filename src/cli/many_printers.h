#pragma once

#include <functional>
#include <string>
#include <vector>

#include "cli/vornctl.h"

namespace vorn::cli {

// At most this many printers are served at once unless --jobs says otherwise.
inline constexpr int kDefaultMostJobs = 8;

// One command for many printers.
struct ManyPrintersRequest {
  std::vector<std::string> ports;
  // Printers served at once; 0 for the number of printers, up to kDefaultMostJobs.
  int jobs = 0;
  // The command's words ("params", "write", "line.ini"), for the model column.
  std::vector<std::string> words;
};

// Runs the command for one printer: its port and a context of its own.
using PrinterRun = std::function<int(const std::string& port, VornctlContext& context)>;

// Runs `run` for every printer, a bounded number at once, each on its own
// port with its own streams: every line it writes carries its port in front.
// A printer that fails or hangs holds up no other. At the end a table gives
// each printer's port, model, result and time, then the failures are named.
// With --json the run writes its own JSON line, unprefixed, as the printer
// finishes, and no table follows (the failures are still named on the error
// stream).
// kExitOk only when every printer succeeded, else kExitPrinterError.
[[nodiscard]] int RunOnManyPrinters(const ManyPrintersRequest& request, const PrinterRun& run, VornctlContext& context);

}  // namespace vorn::cli
