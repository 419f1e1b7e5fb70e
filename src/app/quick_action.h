#pragma once

#include <string>

#include "app/app.h"
#include "protocol/key_channel.h"

namespace vorn {

// The common start of the main window's shared function buttons, after the
// action preparation: the TSPL port opened by the handler (a result other
// than 0 and 5 shows "_Err_OpenPort:<result>" and, outside debug mode,
// closes the port and ends the action), the command language set to TSPL and
// detected on that port (debug mode shows the code).
struct QuickActionStart {
  bool proceed = false;
  // The protocol field's texts in turn: after setting TSPL and after detecting.
  std::string protocolSet;
  std::string protocolDetected;
};
[[nodiscard]] QuickActionStart StartQuickAction(App& app, KeyChannel& channel);

}  // namespace vorn
