#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/app.h"
#include "config/data_files.h"
#include "models/parameter_dialog.h"

namespace vorn {

// The parameter dialog the parameter-setting button opens for the selected
// printer, and what debug mode shows before it opens.
struct ParameterDispatch {
  int rule = 20;
  std::string dialog;
  // The debug-mode information text; empty when none is shown.
  std::string debugText;
};

// True when the printer's firmware is at least `minimum`.
using FirmwareAtLeast = std::function<bool(std::string_view minimum)>;

// The model's rule (ChooseParameterDialog), finished with the printer at hand:
// a Spruce model whose USB identity contains the maker's update-mode prefix
// opens the Rowan dialog; Yew and Pine (firmware 1.0.0) and Holly (1.03.0)
// keep their plain dialog when the firmware is at least that version and open
// their Moss dialog, made for the older firmware, otherwise.
// `debugTemplate` is the common text "Lang_Pos_00010030_11" with "{0}" for
// the matched list.
ParameterDispatch DispatchParameterDialog(std::string_view prtBasName, FilesIni& files, std::string_view usbIdentity,
                                          const FirmwareAtLeast& firmwareAtLeast, const std::string& debugTemplate);

// The parameter button after its action preparation, for the selected
// printer: its port opened (a failure shows the open error box and stops,
// except in debug mode), its command language detected, the dialog chosen, the
// debug-mode boxes shown as it goes, and the port closed again. The dialog's
// class name; nothing when the open failed.
std::optional<std::string> ParameterDialogOfSelection(App& app);

}  // namespace vorn
