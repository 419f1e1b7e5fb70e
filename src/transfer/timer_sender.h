#pragma once

#include <cstdint>

#include "core/bytes.h"
#include "core/clock.h"
#include "device/printer_lib.h"
#include "transfer/frame.h"
#include "transfer/frame_exchange.h"
#include "transfer/transfer_observer.h"
#include "transfer/transfer_progress.h"

namespace vorn {

// The font-library dialog's sender, driven by its window timer: each tick
// sends one frame and waits for its acknowledgement, on the window thread and
// through the clock, so the window keeps painting. The dialog has opened the
// TSPL port and had the announcement answered "OK" before `start`.
//
// The dialog's part: `start`, then start its timer; on each timer event stop
// the timer and call `tick`, and start the timer again while `tick` says
// kContinue. Its cancel button calls `cancel` and stops the timer. A failure
// leaves the port open, as the dialog closes it when it closes or starts again;
// success closes it.
class TimerSender {
 public:
  enum class Tick {
    // More frames to send: restart the timer.
    kContinue,
    // Done, failed or cancelled (the observer has been told, unless cancelled).
    kEnded,
  };

  TimerSender(PrinterLib& printers, Clock& clock, TransferObserver& observer);

  // Starts a transfer of `file` from frame 0 (any earlier one is forgotten).
  void start(Bytes file, bool fast = false);
  // Sends the next frame. A transfer of an empty file sends no frame at all:
  // its first tick ends it as a success, since the printer has been told of a
  // file and there is nothing to frame for it.
  [[nodiscard]] Tick tick();
  // Ends a running transfer silently and closes the port.
  void cancel();

  [[nodiscard]] bool running() const { return running_; }
  [[nodiscard]] std::uint32_t frameCount() const { return frameCount_; }
  [[nodiscard]] std::uint32_t framesSent() const { return framesSent_; }

 private:
  Tick fail(TransferStep step, AckFault ack, int portResult, std::uint32_t frame);
  Tick succeed();

  PrinterLib& printers_;
  Clock& clock_;
  TransferObserver& observer_;
  Bytes file_;
  AckPacing pacing_;
  ProgressMeter meter_;
  std::uint32_t frameCount_ = 0;
  std::uint32_t framesSent_ = 0;
  bool running_ = false;
};

}  // namespace vorn
