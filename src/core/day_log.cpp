/*
 * Writes time-stamped lines to a per-day file under a base folder; one clock reading fixes both a
 * line's time and the file that receives it.
 */
#include "core/day_log.h"

#include <cstdio>

#include "core/file_system.h"
#include "core/time_format.h"

namespace vorn {

DayLog::DayLog(std::string baseFolder, const Clock& clock) : baseFolder_(std::move(baseFolder)), clock_(clock) {}

std::string DayLog::logFolder() const {
  // Every call to this folder query tries to create the folder, so a deleted folder is made again
  // on the next use.
  const std::string folder = baseFolder_ + "Log/DebugLog/";
  // A folder that cannot be made shows as lines that cannot be appended.
  static_cast<void>(CreateFolders(folder));
  return folder;
}

std::string DayLog::logFile() const { return fileOfDay(clock_.now()); }

std::string DayLog::fileOfDay(WallTime time) const { return logFolder() + "logfile" + FormatLogDay(time) + ".log"; }

bool DayLog::append(const std::string& text) {
  const WallTime time = clock_.now();
  const std::string line = FormatLogTime(time) + ":" + text + "\n";
  // The file is chosen from the same instant as the timestamp, so a line written at midnight lands
  // in the file of the date it shows.
  const std::string file = fileOfDay(time);

  std::lock_guard<std::mutex> guard(lock_);
  // The file is opened in append mode for each line and closed again, so nothing stays open
  // between calls.
  std::FILE* out = std::fopen(file.c_str(), "ab");
  if (out == nullptr) {
    return false;
  }
  const bool written = std::fwrite(line.data(), 1, line.size(), out) == line.size();
  const bool closed = std::fclose(out) == 0;
  return written && closed;
}

}  // namespace vorn
