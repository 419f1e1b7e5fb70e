#pragma once

#include <cstdio>
#include <string>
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
  std::FILE* out;
  std::FILE* err;
  TransportFactory& transports;
  ComPortRegistry& registry;
  Clock& clock;
  // The data files folder ("files/" beside the program).
  std::string filesDir;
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
