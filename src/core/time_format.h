#pragma once

#include <string>

#include "core/clock.h"

namespace vorn {

// Local time as "yyyy-mm-dd hh:nn:ss.zzz", the stamp of every log line.
std::string FormatLogTime(WallTime time);
// Local time as "yyyy-mm-dd hh:nn:ss-zzz", the start time written when the
// program starts.
std::string FormatStartTime(WallTime time);
// Local date as "yyyymmdd", the day part of a log file name.
std::string FormatLogDay(WallTime time);

}  // namespace vorn
