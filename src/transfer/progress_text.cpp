/*
 * Fills the dialogs' text templates with frame counts; each ReplaceFirst changes only the first
 * occurrence of its placeholder, so a repeated placeholder keeps its later copies.
 */
#include "transfer/progress_text.h"

#include "core/text_helpers.h"

namespace vorn {

std::string TimerProgressText(std::string textTemplate, std::uint32_t frameCount, std::uint32_t framesSent) {
  return ReplaceFirst(ReplaceFirst(std::move(textTemplate), "{1}", std::to_string(frameCount)), "{2}",
                      std::to_string(framesSent));
}

std::string WorkerTotalText(std::string textTemplate, std::uint32_t frameCount) {
  return ReplaceFirst(std::move(textTemplate), "{1}", std::to_string(frameCount));
}

}  // namespace vorn
