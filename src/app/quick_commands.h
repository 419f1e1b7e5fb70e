#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/app.h"
#include "protocol/key_channel.h"

namespace vorn {

// The main window's quick actions that send one command to the printer.
enum class QuickCommand {
  kPrintConfigInfo,  // btnPrintConfigInfo: the configuration page
  kStartLearn,       // btnStartLearn: automatic label learning
  kFrontLearn,       // btnFrontLearn: front sensor learning
  kModelTest,        // btnModelTest: the print module test
  kFactorySetting,   // btnFactorySetting: back to the factory settings
};

// The command of a function button's name ("btnPrintConfigInfo",
// "btnStartLearn", "btnFrontLearn", "btnModelTest", "btnFactorySetting");
// nothing for any other button.
[[nodiscard]] std::optional<QuickCommand> QuickCommandOf(std::string_view buttonName);

// The button's own step and the common end, after the common start
// (StartQuickAction) let the action go on with the TSPL port it opened: the
// command chosen by the model lists, the plug-in's values and the detected
// command language; prepared bytes are written with TsplWriteData and the port
// is closed. A branch that sends a key action with KeyDo ends with it instead:
// its channel opens and closes the port the common start opened, whatever
// back-end the command language selects (see PrinterLib's dispatching front).
void RunQuickCommand(App& app, KeyChannel& channel, QuickCommand command);

// `btnPrinterInformation` after the common start: closes the port; true when
// the information dialog may open, false (after "_Err_ProtocolFunction" in an
// error box) for a printer speaking ESC.
[[nodiscard]] bool PrinterInformationAllowed(App& app);

// The test-printing dialog kind of `btnPrintText`: 1 for the models that
// support "FTNNo_btnPrintText_Form1" (unless their listed name is one of the
// built-in exceptions), else 2 for TSPL, else 3. In debug mode the tester may
// choose another.
[[nodiscard]] int PrintTextKind(App& app);

}  // namespace vorn
