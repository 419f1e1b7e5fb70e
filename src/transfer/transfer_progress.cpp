/*
 * Derives rate and remaining-time figures from the clock, and limits how often progress is
 * reported.
 */
#include "transfer/transfer_progress.h"

namespace vorn {

void ProgressMeter::start(WallTime now, std::uint32_t frameCount) {
  started_ = now;
  frameCount_ = frameCount;
}

TransferProgress ProgressMeter::at(std::uint32_t framesSent, WallTime now) const {
  TransferProgress progress;
  progress.framesSent = framesSent;
  progress.frameCount = frameCount_;
  progress.kilobytesSent = framesSent;
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - started_);
  // With no time passed or no frame sent, the rate stays 0 and timeLeft stays empty, which also
  // keeps the divisions below away from zero.
  if (elapsed.count() <= 0 || framesSent == 0) {
    return progress;
  }
  progress.kilobytesPerSecond = static_cast<double>(framesSent) * 1000.0 / static_cast<double>(elapsed.count());
  const std::uint32_t framesLeft = frameCount_ > framesSent ? frameCount_ - framesSent : 0;
  // Scales elapsed time by frames left per frame sent: 400 ms for 4 of 10 frames gives 400 * 6 / 4
  // = 600 ms.
  progress.timeLeft = std::chrono::milliseconds(elapsed.count() * framesLeft / framesSent);
  return progress;
}

bool ProgressThrottle::due(WallTime now, bool last) {
  // The first call and every last-frame call pass; any other call within 20 ms of the last shown
  // one is dropped without moving lastShown_.
  if (!last && lastShown_ && now - *lastShown_ < kProgressInterval) {
    return false;
  }
  lastShown_ = now;
  return true;
}

}  // namespace vorn
