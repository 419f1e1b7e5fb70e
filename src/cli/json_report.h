#pragma once

#include <optional>
#include <string>

#include "cli/many_printers.h"
#include "cli/vornctl.h"

namespace vorn::cli {

// One printer's outcome as --json gives it.
struct JsonOutcome {
  // Nothing for a command that reaches no printer, or an error found before
  // any printer was named.
  std::optional<std::string> port;
  // The command's words ("params write"); nothing when the command is unknown.
  std::optional<std::string> command;
  int result = kExitOk;
  // What the command wrote to the error stream when it failed; "" on success.
  std::string message;
  JsonValue data = JsonValue::object();
};

// The outcome as one JSON object on one line, without the line end: the keys
// "port", "command", "result", "message" and "data", in this order.
[[nodiscard]] std::string JsonLine(const JsonOutcome& outcome);

// Runs the command for the printer on `port` with its text lines held back:
// what it writes to the error stream still goes to `context.err`. Then writes
// its outcome as one JSON line to `context.out` and gives its exit code.
[[nodiscard]] int RunForJson(const std::optional<std::string>& port, const std::string& command, const PrinterRun& run,
                             VornctlContext& context);

}  // namespace vorn::cli
