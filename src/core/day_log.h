#pragma once

#include <mutex>
#include <string>

#include "core/clock.h"

namespace vorn {

// A plain-text log with one file per day under a base folder:
// base + "Log/DebugLog/logfile" + yyyymmdd + ".log". Each line is the local time
// as "yyyy-mm-dd hh:nn:ss.zzz", ":", the text and a line end; files are UTF-8.
class DayLog {
 public:
  DayLog(std::string baseFolder, const Clock& clock);

  // The log folder, creating its missing levels (failures are not reported).
  std::string logFolder() const;
  // Today's log file: the log folder, "logfile", the date as yyyymmdd, ".log".
  std::string logFile() const;
  // Appends one line. The lock is held from opening the file to closing it, so
  // lines of concurrent writers never interleave. False when the file could not
  // be opened or written; the caller decides whether that matters.
  [[nodiscard]] bool append(const std::string& text);

 private:
  std::string fileOfDay(WallTime time) const;
  std::string baseFolder_;
  const Clock& clock_;
  std::mutex lock_;
};

}  // namespace vorn
