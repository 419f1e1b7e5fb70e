#pragma once

#include <string>

#include "core/clock.h"
#include "core/day_log.h"
#include "core/marker_files.h"
#include "core/run_modes.h"

namespace vorn {

// The value the log folder query gives while debug mode is off.
inline constexpr const char* kNoLogFolder = "x/x\\x";

// Base folders of the two logs under the marker folder.
inline constexpr const char* kLabelLogBase = "Base_Label_20200117_160501/";
inline constexpr const char* kMobileLogBase = "Base_Mobile_20191114_181001/";

// The diagnostic log: written only in debug mode, one file per day.
class DiagnosticLog {
 public:
  DiagnosticLog(RunModes& modes, const MarkerFiles& markers, const std::string& systemRoot, const Clock& clock);

  // Debug mode switches on (and stays on) when both the debug marker and the
  // program-folder marker exist.
  [[nodiscard]] bool IsDebugMode();
  // Appends one line in debug mode; does nothing otherwise. A file that cannot
  // be written loses the line but never stops the caller.
  void DebugLog(const std::string& text);
  // The log folder (created as needed) in debug mode, kNoLogFolder otherwise.
  std::string LogFolder();
  // Today's log file in debug mode, kNoLogFolder otherwise.
  std::string LogFile();

  // The tool type read at start-up picks the base folder ("Mobile" or not).
  void setToolType(const std::string& toolType) { toolType_ = toolType; }

 private:
  DayLog& currentLog();

  RunModes& modes_;
  const MarkerFiles& markers_;
  std::string toolType_ = "Label";
  DayLog labelLog_;
  DayLog mobileLog_;
};

}  // namespace vorn
