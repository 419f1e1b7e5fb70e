#pragma once

#include <cstdio>
#include <mutex>
#include <string>

namespace vorn::usbtest {

// What the emulated printer saw happen, one line an event ("open", "detach
// usblp", "claim 0", ...), so a test can check the order of the program's
// requests. Lines reach the file at once.
class EventLog {
 public:
  // No file: the events are dropped.
  explicit EventLog(const std::string& path);
  ~EventLog();
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  [[nodiscard]] bool failed() const { return failed_; }
  void note(const std::string& line);

 private:
  std::mutex mutex_;
  std::FILE* file_ = nullptr;
  bool failed_ = false;
};

}  // namespace vorn::usbtest
