/*
 * Appends each noted line to the events file under a mutex and flushes at once; an empty path
 * opens nothing, so notes are dropped.
 */
#include "usb_testbed/event_log.h"

namespace vorn::usbtest {

EventLog::EventLog(const std::string& path) {
  if (!path.empty()) {
    file_ = std::fopen(path.c_str(), "a");
    failed_ = file_ == nullptr;
  }
}

EventLog::~EventLog() {
  if (file_ != nullptr) {
    std::fclose(file_);
  }
}

void EventLog::note(const std::string& line) {
  const std::lock_guard lock(mutex_);
  if (file_ != nullptr) {
    std::fprintf(file_, "%s\n", line.c_str());
    std::fflush(file_);
  }
}

}  // namespace vorn::usbtest
