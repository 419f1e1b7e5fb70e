#pragma once

#include <string_view>
#include <vector>

#include "params/settings_engine.h"
#include "ui/params/para_set_layouts.h"

namespace vorn::ui {

// The layout of a parameter-block dialog, drawn from the settings its family
// keeps in the block: the Bluetooth group, the switches, the other settings,
// the language, Ethernet and serial groups. Each label and group takes its
// caption from "FormParaSet_" + the dialog's prefix + "_" + its name ("118"
// for the S dialogs and Walnut, "Ash", "Poplar", "Yew"), the heat and speed
// labels from "Ash" in every dialog.
[[nodiscard]] DialogLayout BlockDialogLayout(std::string_view dialog, const std::vector<SettingSpec>& settings);

}  // namespace vorn::ui
