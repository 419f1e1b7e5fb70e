#pragma once

#include <string>
#include <vector>

#include "app/app.h"

namespace vorn {

// Start-up before the main window exists, in order: the debug and factory
// questions when the debug marker exists, the programmer switch, the folder
// PgmOrCdrDir, then the global objects. `arguments` holds the program path at
// index 0.
void RunStartup(App& app, const std::vector<std::string>& arguments);

// What the main window's creation does: the two start lines of the log, then
// the language chosen on the command line, forced to "1028" in debug mode, and
// the language plug-in loaded.
void OnMainWindowCreated(App& app, const std::vector<std::string>& arguments);

// What the main window's first showing does with the configuration: the data
// file names, the option file and the language detection, the language
// plug-in told the language and the catalogue, the common texts, then the
// per-user folder and settings file of the edition.
void OnMainWindowFirstShown(App& app);

// What the main window's destruction does: the language plug-in is released.
void OnMainWindowDestroyed(App& app);

}  // namespace vorn
