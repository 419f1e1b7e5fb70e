#pragma once

#include <cstdint>
#include <string>

#include "firmware/firmware_observer.h"
#include "firmware/firmware_package.h"
#include "firmware/firmware_progress.h"
#include "protocol/key_channel.h"

namespace vorn {

// The sectioned package download's pacing.
inline constexpr int kPackageTimerIntervalMs = 10;
inline constexpr int kHeaderStatusWaitMs = 100;
inline constexpr int kHeaderStatusReadGapMs = 150;
inline constexpr int kHeaderStatusReads = 5;
inline constexpr int kFinalStatusReadGapMs = 1000;
inline constexpr int kFinalStatusReads = 101;

// The engine of the sectioned package download (`TfrmGDL`): after "do" "dfu"
// it sends each section's header and waits for its status byte, sends the
// section's data in chunks of 1024 bytes without acknowledgement, and at the
// end of the file waits for the printer's final status. One step per tick;
// every wait goes through the channel's clock.
//
// A window calls `start` from its download button and starts its 10 ms timer;
// on each timer event it stops the timer, calls `tick` and starts the timer
// again while `tick` says kContinue. The button, while it shows the cancel
// caption, calls `cancel`; the close button closes the port. A command line
// calls `start` and then `tick` until kEnded.
class PackageSender {
 public:
  enum class Tick {
    kContinue,
    // Done or failed (the observer has been told) or cancelled.
    kEnded,
  };

  PackageSender(KeyChannel& channel, FirmwareObserver& observer);

  // Reads and checks the package at `path` (nothing is sent for a package
  // that cannot be sent whole), switches the printer into its update mode
  // with "do" "dfu" and opens the port. `restartNote`: the success text gets
  // the restart note (models listed under "UpdateRestart"). False, with the
  // failure told, when a step failed.
  [[nodiscard]] bool start(const std::string& path, bool restartNote);
  [[nodiscard]] Tick tick();
  // Ends the download silently and closes the port.
  void cancel();

  // From a successful start until the final status arrived or `cancel`.
  [[nodiscard]] bool active() const { return active_; }
  [[nodiscard]] bool running() const { return running_; }
  [[nodiscard]] std::uint32_t stepCount() const { return stepCount_; }
  [[nodiscard]] std::uint32_t stepsDone() const { return stepsDone_; }
  [[nodiscard]] const FirmwarePackage& package() const { return package_; }

 private:
  Tick finish();
  Tick sendHeader();
  Tick sendChunk();
  void stepDone();
  [[nodiscard]] bool failStart(FirmwareStep step, FirmwareFault fault, int code, std::string textKey,
                               std::string argument = {}, std::string detail = {});
  Tick fail(FirmwareStep step, FirmwareFault fault, int code, std::string textKey, std::string argument = {});
  Tick refusedStatus(FirmwareStep step, std::uint8_t status);

  KeyChannel& channel_;
  FirmwareObserver& observer_;
  FirmwarePackage package_;
  FirmwareProgressMeter meter_;
  bool restartNote_ = false;
  std::uint32_t stepCount_ = 0;
  std::uint32_t stepsDone_ = 0;
  // The send position, the end of the current section's data, its index and
  // the index of the next header.
  std::uint64_t position_ = 0;
  std::uint64_t sectionEnd_ = 0;
  std::uint32_t section_ = 0;
  std::uint32_t nextSection_ = 0;
  bool headerNext_ = true;
  bool active_ = false;
  bool running_ = false;
};

}  // namespace vorn
