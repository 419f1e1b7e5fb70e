#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/app.h"

namespace vorn {

// The main window's first-show steps that are decisions rather than drawing.

// The model names the printer manager offers (the edition's source); in debug
// mode they are shown joined by ",".
std::vector<std::string> RebuildModelNames(App& app);

// The command language starts as TSPL; the text the protocol field shows.
std::string InitProtocolType(App& app);

// The printer libraries are tried once: when the printer map maps some name to
// "Pine", the printer object is created for the commands plug-in's mapping of
// "Pine" and destroyed again; a failure is shown.
void CheckPrinterLibraryAtStart(App& app);

// Which rows of the system options page are shown, in the page's order: base
// name, information memo, printer name, interface language, language id,
// VID/PID, expected VID/PID, temporary VID/PID, the VID/PID button, map,
// protocol, and the language buttons.
inline constexpr std::size_t kSystemOptionRowCount = 12;
std::array<bool, kSystemOptionRowCount> SystemOptionRowsShown(const App& app);

// In debug mode, the start-up test text.
void ShowStartTestText(App& app);

}  // namespace vorn
