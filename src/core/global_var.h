#pragma once

#include <string>
#include <string_view>

#include "core/clock.h"
#include "core/day_log.h"
#include "core/marker_files.h"

namespace vorn {

// The second global object: a log of its own, always under the mobile base
// folder and active when the debug marker exists at the moment the object is
// created (the debug prompts play no part), and the IPv4 check.
class TGlobalVar {
 public:
  TGlobalVar(const MarkerFiles& markers, const std::string& systemRoot, const Clock& clock);

  [[nodiscard]] bool logActive() const { return active_; }
  void Log(const std::string& text);
  [[nodiscard]] bool IsValidIPv4(std::string_view text) const;

 private:
  const Clock& clock_;
  bool active_;
  DayLog log_;
};

}  // namespace vorn
