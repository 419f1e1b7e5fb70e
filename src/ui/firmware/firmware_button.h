#pragma once

#include "app/app.h"

class QWidget;

namespace vorn::ui {

// The firmware button, after the main window's common pre-check passed:
// asks the printer's update method where the model reports it (the choice
// dialog), and opens the sectioned package download or the packet updater,
// or switches the printer into its update mode and starts the external
// update tool, as the model and, for some models, the USB identity decide.
void RunFirmwareButton(App& app, QWidget* parent);

// The packet updater, shown modally.
void ShowPacketUpdater(App& app, QWidget* parent);

}  // namespace vorn::ui
