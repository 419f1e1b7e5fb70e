#pragma once

#include <string>

#include "app/app.h"
#include "transfer/transfer_progress.h"

namespace vorn {

// The font dialogs' fast-transfer choice: its caption, the message when it
// cannot be kept, and the per-user setting that keeps it ("1" ticked).
inline constexpr const char* kFastTransferCaptionKey = "FormDLF_chkFastTransfer";
inline constexpr const char* kFastTransferNotKeptKey = "FormDLF_FastTransferNotKept";
inline constexpr const char* kFastTransferSetting = "FastTransfer";

// The stored choice; off when it was never made.
[[nodiscard]] bool ReadFastTransfer(App& app);
// False when the choice could not be stored.
[[nodiscard]] bool WriteFastTransfer(App& app, bool fast);

// The rate line beside a download's progress: "FormDLF_RateInfo" with "{0}"
// the kilobytes per second (one decimal) and "{1}" the seconds left, or
// "FormDLF_RateOnly" while the time left is unknown; empty before any rate.
std::string TransferRateText(App& app, const TransferProgress& progress);

}  // namespace vorn
