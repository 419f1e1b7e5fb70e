/*
 * Formats a wall-clock time point in local time. It splits the time point into calendar fields
 * plus a millisecond remainder, then prints fixed-width fields. The two stamp formats differ only
 * in the character before the milliseconds.
 */
#include "core/time_format.h"

#include <cstdio>
#include <ctime>

namespace vorn {

namespace {

struct LocalParts {
  std::tm tm{};
  int milliseconds = 0;
};

LocalParts localParts(WallTime time) {
  using namespace std::chrono;
  LocalParts parts;
  const auto sinceEpoch = duration_cast<milliseconds>(time.time_since_epoch());
  // Flooring rather than truncating keeps the milliseconds in 0..999 before the epoch: -1500 ms
  // gives -2 s and 500 ms.
  auto seconds = static_cast<std::time_t>(floor<std::chrono::seconds>(sinceEpoch).count());
  parts.milliseconds = static_cast<int>(sinceEpoch.count() - static_cast<long long>(seconds) * 1000);
  // The reentrant form fills our own tm instead of localtime's shared static buffer.
  localtime_r(&seconds, &parts.tm);
  return parts;
}

std::string formatDateTime(WallTime time, char millisecondSeparator) {
  const LocalParts p = localParts(time);
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d%c%03d", p.tm.tm_year + 1900, p.tm.tm_mon + 1,
                p.tm.tm_mday, p.tm.tm_hour, p.tm.tm_min, p.tm.tm_sec, millisecondSeparator, p.milliseconds);
  return text;
}

}  // namespace

std::string FormatLogTime(WallTime time) { return formatDateTime(time, '.'); }

std::string FormatStartTime(WallTime time) { return formatDateTime(time, '-'); }

std::string FormatLogDay(WallTime time) {
  const LocalParts p = localParts(time);
  char text[48];
  std::snprintf(text, sizeof text, "%04d%02d%02d", p.tm.tm_year + 1900, p.tm.tm_mon + 1, p.tm.tm_mday);
  return text;
}

}  // namespace vorn
