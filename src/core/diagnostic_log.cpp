/*
 * Sends diagnostic lines to one of two day logs under the marker folder, but only once debug mode
 * is on; the tool type picks the log.
 */
#include "core/diagnostic_log.h"

namespace vorn {

DiagnosticLog::DiagnosticLog(RunModes& modes, const MarkerFiles& markers, const std::string& systemRoot,
                             const Clock& clock)
    : modes_(modes),
      markers_(markers),
      labelLog_(systemRoot + kMarkerFolderName + kLabelLogBase, clock),
      mobileLog_(systemRoot + kMarkerFolderName + kMobileLogBase, clock) {}

bool DiagnosticLog::IsDebugMode() {
  // The markers are checked on every call until both exist; once debug mode is on, nothing here
  // turns it off and the checks stop.
  if (!modes_.DebugMode && markers_.debugMarkerExists() && markers_.exeMarkerExists()) {
    modes_.DebugMode = true;
  }
  return modes_.DebugMode;
}

void DiagnosticLog::DebugLog(const std::string& text) {
  if (IsDebugMode()) {
    // A diagnostic line that cannot be written must not disturb what it describes.
    static_cast<void>(currentLog().append(text));
  }
}

std::string DiagnosticLog::LogFolder() { return IsDebugMode() ? currentLog().logFolder() : kNoLogFolder; }

std::string DiagnosticLog::LogFile() { return IsDebugMode() ? currentLog().logFile() : kNoLogFolder; }

// Only the exact text "Mobile" picks the mobile log; any other value, including the initial
// "Label", uses the label log.
DayLog& DiagnosticLog::currentLog() { return toolType_ == "Mobile" ? mobileLog_ : labelLog_; }

}  // namespace vorn
