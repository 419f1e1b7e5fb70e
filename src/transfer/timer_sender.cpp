/*
 * Runs the timer-driven transfer one frame per tick: start resets pacing, counters and the meter;
 * tick writes a frame, reports progress, then waits on the acknowledgement through the clock. Both
 * fail and succeed clear running_, so later ticks return kEnded at once, and only succeed closes
 * the port.
 */
#include "transfer/timer_sender.h"

#include <utility>

#include "core/message_helpers.h"
#include "device/result_codes.h"

namespace vorn {

TimerSender::TimerSender(PrinterLib& printers, Clock& clock, TransferObserver& observer)
    : printers_(printers), clock_(clock), observer_(observer) {}

void TimerSender::start(Bytes file, bool fast) {
  file_ = std::move(file);
  pacing_ = TimerPacing(fast);
  frameCount_ = FrameCount(FrameStyle::kTimer, file_.size());
  framesSent_ = 0;
  meter_.start(clock_.now(), frameCount_);
  running_ = true;
}

TimerSender::Tick TimerSender::tick() {
  if (!running_) {
    return Tick::kEnded;
  }
  // Only an empty file (frameCount_ 0) ends here, because the tick of the last frame already ends
  // through succeed at the bottom.
  if (framesSent_ >= frameCount_) {
    return succeed();
  }
  const std::uint32_t index = framesSent_;
  const Frame frame = BuildFrame(FrameStyle::kTimer, file_, index);
  const int written = WriteFrame(printers_, frame);
  if (written != kPrtOk) {
    return fail(TransferStep::kWriteFrame, AckFault::kNone, written, index);
  }
  // A frame counts as sent once written, before its acknowledgement, so a failed acknowledgement
  // still leaves that frame in framesSent_ and in the progress shown.
  framesSent_ = index + 1;
  observer_.onProgress(meter_.at(framesSent_, clock_.now()));
  const AckOutcome ack = AwaitAck(printers_, clock_, pacing_, frame, index);
  if (ack.fault != AckFault::kNone) {
    return fail(TransferStep::kReadAck, ack.fault, ack.portResult, index);
  }
  return framesSent_ < frameCount_ ? Tick::kContinue : succeed();
}

// Does nothing once the transfer has ended, so the port that success already closed is not closed
// again.
void TimerSender::cancel() {
  if (running_) {
    running_ = false;
    printers_.TsplClosePort();
  }
}

TimerSender::Tick TimerSender::fail(TransferStep step, AckFault ack, int portResult, std::uint32_t frame) {
  running_ = false;
  observer_.onFailure(SenderFailed(kTimerSenderIoError, step, ack, portResult, frame));
  return Tick::kEnded;
}

TimerSender::Tick TimerSender::succeed() {
  running_ = false;
  printers_.TsplClosePort();
  observer_.onSuccess(DownloadSucceeded());
  return Tick::kEnded;
}

}  // namespace vorn
