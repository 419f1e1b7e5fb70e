#pragma once

#include <cstdint>
#include <string>

namespace vorn {

// The font-library dialog's progress line: the template "FormDownloadFont_lblProgressInfo"
// with its first "{1}" replaced by the kilobytes in all (one per frame) and its
// first "{2}" by the kilobytes sent.
[[nodiscard]] std::string TimerProgressText(std::string textTemplate, std::uint32_t frameCount,
                                            std::uint32_t framesSent);

// The font manager's total line: "FormDLF_DLI2" with its first "{1}" replaced by the frame count.
[[nodiscard]] std::string WorkerTotalText(std::string textTemplate, std::uint32_t frameCount);

}  // namespace vorn
