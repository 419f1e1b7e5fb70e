#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "cli/json_value.h"
#include "core/clock.h"
#include "device/com_registry.h"
#include "device/transport.h"

namespace vorn::cli {

// Exit codes of vornctl.
constexpr int kExitOk = 0;
constexpr int kExitPrinterError = 1;
constexpr int kExitUsage = 2;

// What a vornctl run works with: where it writes and how it reaches printers.
struct VornctlContext {
  VornctlContext(std::FILE* outStream, std::FILE* errStream, TransportFactory& transportFactory,
                 ComPortRegistry& comPorts, Clock& runClock, std::string dataFilesDir)
      : out(outStream),
        err(errStream),
        transports(transportFactory),
        registry(comPorts),
        clock(runClock),
        filesDir(std::move(dataFilesDir)) {}

  std::FILE* out;
  std::FILE* err;
  TransportFactory& transports;
  ComPortRegistry& registry;
  Clock& clock;
  // The data files folder ("files/" beside the program).
  std::string filesDir;
  // The desktop program's printer list; empty for the one in filesDir.
  std::string printerListPath;
  // The program runs installed: nothing may be written beside filesDir.
  bool installed = false;
  // --json: the command's text lines are held back and its report goes out as
  // one JSON object instead.
  bool json = false;
  // What the command found out or did, the "data" of its JSON object; every
  // command fills it, whether or not --json asked for it.
  JsonValue report = JsonValue::object();
};

// Runs one vornctl command line (without the program name) and gives its exit code.
[[nodiscard]] int RunVornctl(const std::vector<std::string>& arguments, VornctlContext& context);

}  // namespace vorn::cli
