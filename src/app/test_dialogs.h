#pragma once

#include <string>

#include "app/app.h"

namespace vorn {

// What the main window does around the command test and the scan test, after
// its `PrepareAction`.

// Before the scan test: `TsplOpenPort`(`CurPortString`). A result other than 0
// and 5 shows "_Err_OpenPort" + ":" + result in an error box and gives false:
// the scan test is then not shown.
[[nodiscard]] bool OpenPortForScanTest(App& app);

// The library model the main window's printer object is made with again after
// the command test: "Dogwood" for the library names listed for it, "Laurel"
// for "TamarackBT", otherwise the name itself.
std::string SdkModelAfterCommandTest(const std::string& sdkModelName);

// After the command test closes (it used the ESC back-end's own object): the
// TSPL printer object is created again with that model; a failure shows
// "_Err_CreatePrinter" + ":" + result in an error box.
void RecreatePrinterAfterCommandTest(App& app);

}  // namespace vorn
