#pragma once

#include <cstdint>

#include "core/clock.h"
#include "transfer/transfer_progress.h"

namespace vorn {

// Progress of a firmware update from the clock. Packets and package steps
// carry different amounts of data, so the rate and the time left follow the
// kilobytes sent rather than the steps.
class FirmwareProgressMeter {
 public:
  void start(WallTime now, std::uint32_t stepCount, std::uint64_t kilobytesTotal);
  [[nodiscard]] TransferProgress at(std::uint32_t stepsDone, std::uint64_t kilobytesSent, WallTime now) const;

 private:
  WallTime started_{};
  std::uint32_t stepCount_ = 0;
  std::uint64_t kilobytesTotal_ = 0;
};

// Kilobytes as the updaters count them: each started kilobyte counts whole.
[[nodiscard]] inline std::uint64_t KilobytesOf(std::uint64_t bytes) { return (bytes + 1023) / 1024; }

}  // namespace vorn
