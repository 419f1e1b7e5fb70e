#include "core/global_var.h"

#include "core/diagnostic_log.h"
#include "core/text_helpers.h"
#include "core/time_format.h"

namespace vorn {

TGlobalVar::TGlobalVar(const MarkerFiles& markers, const std::string& systemRoot, const Clock& clock)
    : clock_(clock),
      active_(markers.debugMarkerExists()),
      log_(systemRoot + kMarkerFolderName + kMobileLogBase, clock) {
  Log("");
  Log("运行时间:" + FormatStartTime(clock_.now()));
}

void TGlobalVar::Log(const std::string& text) {
  if (active_) {
    // A diagnostic line that cannot be written must not disturb what it describes.
    static_cast<void>(log_.append(text));
  }
}

bool TGlobalVar::IsValidIPv4(std::string_view text) const { return vorn::IsValidIPv4(text); }

}  // namespace vorn
