/*
 * Turns a step count and kilobytes sent into a TransferProgress. start records the start time and
 * the totals. at copies the steps and derives rate and time left from kilobytes and elapsed
 * milliseconds.
 */
#include "firmware/firmware_progress.h"

#include <chrono>

namespace vorn {

void FirmwareProgressMeter::start(WallTime now, std::uint32_t stepCount, std::uint64_t kilobytesTotal) {
  started_ = now;
  stepCount_ = stepCount;
  kilobytesTotal_ = kilobytesTotal;
}

TransferProgress FirmwareProgressMeter::at(std::uint32_t stepsDone, std::uint64_t kilobytesSent, WallTime now) const {
  TransferProgress progress;
  progress.framesSent = stepsDone;
  progress.frameCount = stepCount_;
  progress.kilobytesSent = kilobytesSent;
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - started_);
  // Before any time has passed or any kilobyte is sent, rate and time left keep their defaults,
  // which also keeps the divisions off zero.
  if (elapsed.count() <= 0 || kilobytesSent == 0) {
    return progress;
  }
  progress.kilobytesPerSecond = static_cast<double>(kilobytesSent) * 1000.0 / static_cast<double>(elapsed.count());
  const std::uint64_t left = kilobytesTotal_ > kilobytesSent ? kilobytesTotal_ - kilobytesSent : 0;
  // Time left scales the elapsed time by kilobytes left over kilobytes sent: 40 of 100 KB sent in
  // 2000 ms gives 2000 x 60 / 40 = 3000 ms.
  progress.timeLeft = std::chrono::milliseconds(
      static_cast<long long>(static_cast<std::uint64_t>(elapsed.count()) * left / kilobytesSent));
  return progress;
}

}  // namespace vorn
