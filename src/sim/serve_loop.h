#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "sim/front_end.h"
#include "sim/printer_engine.h"

namespace vorn::sim {

struct ServeSettings {
  // Stop by itself after this long without a client arriving, leaving or
  // sending anything.
  std::optional<std::chrono::seconds> exitAfterIdle;
  // Told where clients find the printer: at the start, and again whenever
  // that changes (a pseudo-terminal replaced after a hang-up).
  std::function<void(const std::string&)> announce;
  // Told why serving failed.
  std::function<void(const std::string&)> report;
  // A descriptor that becomes readable when serving is to end, for a printer
  // served on a thread of a larger program, which must leave the process's
  // signals alone. -1: SIGTERM and SIGINT end serving.
  int stopFd = -1;
};

// Serves the engine on the front end, one poll loop on one thread, until
// SIGTERM or SIGINT arrives (exit code 0), the idle time runs out (0), or the
// front end fails (1). The two signals are blocked while it runs and taken
// from a signal descriptor, so they are caught from the first announcement on.
// With a stop descriptor the signals are left alone and the descriptor
// becoming readable ends serving (0) instead.
[[nodiscard]] int Serve(FrontEnd& frontEnd, PrinterEngine& engine, const ServeSettings& settings);

}  // namespace vorn::sim
