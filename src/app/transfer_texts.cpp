/*
 * Keeps the fast-transfer choice through vornVar as "1" or "0" and formats a download's rate line.
 * Without vornVar, reading gives false and writing reports failure.
 */
#include "app/transfer_texts.h"

#include <cmath>
#include <cstdio>

#include "config/vorn_var.h"
#include "core/text_helpers.h"

namespace vorn {

bool ReadFastTransfer(App& app) {
  return app.vornVar && app.vornVar->ReadSysPmValue(kSysPmSection, kFastTransferSetting) == "1";
}

bool WriteFastTransfer(App& app, bool fast) {
  return app.vornVar && app.vornVar->WriteSysPmValue(kSysPmSection, kFastTransferSetting, fast ? "1" : "0");
}

std::string TransferRateText(App& app, const TransferProgress& progress) {
  if (progress.kilobytesPerSecond <= 0) return {};
  char rate[32];
  std::snprintf(rate, sizeof rate, "%.1f", progress.kilobytesPerSecond);
  if (!progress.timeLeft) return ReplaceFirst(app.ReadLangText("FormDLF_RateOnly"), "{0}", rate);
  // The time left's count is divided by 1000 and rounded up, so a count of 1500 shows 2 and 1
  // shows 1.
  const long long seconds = static_cast<long long>(std::ceil(progress.timeLeft->count() / 1000.0));
  return ReplaceFirst(ReplaceFirst(app.ReadLangText("FormDLF_RateInfo"), "{0}", rate), "{1}", std::to_string(seconds));
}

}  // namespace vorn
