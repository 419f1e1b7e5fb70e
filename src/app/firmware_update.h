#pragma once

#include <string>

#include "app/app.h"
#include "firmware/firmware_route.h"
#include "firmware/ota_updater.h"
#include "firmware/update_tool.h"
#include "protocol/key_channel.h"

namespace vorn {

// What the type list says about the selected printer's firmware update: the
// model name (PrtBasName) and the listed name (PrtDefName) against its keys.
[[nodiscard]] FirmwareModelFacts FirmwareFactsOf(App& app);

// The packet updater's way into the update mode: "do" "enter_ota" for the
// models under "FTN_Dfu_Head_BinType1", the bytes 1D 75 55 AA otherwise.
[[nodiscard]] OtaModeSwitch OtaModeSwitchOf(App& app);

// The package download's success text carries the restart note for the
// models under "UpdateRestart".
[[nodiscard]] bool RestartNoteOf(App& app);

// The external update tool of this user: the per-user setting
// "FirmwareUpdateTool" when set, else FWUpdate/dfu-update-tool in the
// program folder.
[[nodiscard]] std::string UpdateToolPathOf(App& app);

// Switches the printer and starts the external tool (StartExternalUpdate),
// showing what went wrong: the tool's path when it is missing (nothing is
// sent then), "_Err_WriteData" for a failed write, and the tool's path again
// when it did not start. A failed open has been shown by the channel.
[[nodiscard]] ExternalUpdateResult RunExternalUpdate(App& app, KeyChannel& channel, DfuModeCommand command);

}  // namespace vorn
