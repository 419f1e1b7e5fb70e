#pragma once

#include <string>

#include "firmware/firmware_route.h"
#include "protocol/key_channel.h"

namespace vorn {

// The external update tool, an executable in the program folder; the per-user
// settings may name another path (section "SysPm", key "FirmwareUpdateTool").
inline constexpr const char* kUpdateToolRelativePath = "FWUpdate/dfu-update-tool";
inline constexpr const char* kUpdateToolSetting = "FirmwareUpdateTool";
// Shown when the tool is not there or cannot be run; "{0}" is its path.
inline constexpr const char* kUpdateToolMissingText = "FormDFU_ToolMissing";

// The tool's path: the configured one when set, else the program folder's.
[[nodiscard]] std::string UpdateToolPath(const std::string& exeDir, const std::string& configured);

// True when `path` is a regular file the user may execute.
[[nodiscard]] bool UpdateToolReady(const std::string& path);

// Starts the tool without a shell and without arguments, in its own session,
// and returns at once; the program never waits for it. False when it could
// not be started.
[[nodiscard]] bool StartUpdateTool(const std::string& path);

// How the switch to the external tool ended.
enum class ExternalUpdateResult {
  kStarted,
  // The tool is missing: nothing was sent to the printer.
  kToolMissing,
  // The port did not open (the channel showed its error box).
  kPortNotOpened,
  // The mode command could not be written.
  kWriteFailed,
  // The printer is in its update mode but the tool did not start.
  kStartFailed,
};

// Checks the tool first, so a missing tool never leaves a printer waiting in
// its update mode; then, unless `command` is kNone, opens the TSPL port,
// writes the mode command and closes the port; then starts the tool.
[[nodiscard]] ExternalUpdateResult StartExternalUpdate(KeyChannel& channel, DfuModeCommand command,
                                                       const std::string& toolPath);

// Writes the update-mode command on the open TSPL port; the write's result.
[[nodiscard]] int WriteDfuModeCommand(PrinterLib& printers, DfuModeCommand command);

}  // namespace vorn
