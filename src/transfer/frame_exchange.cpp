/*
 * Sends a frame and waits for its acknowledgement under one of two pacings. TimerPacing and
 * WorkerPacing fill an AckPacing, and AwaitAck then takes the fast path or the paced path. The
 * paced path sleeps pauseAfter(index), then reads 12 bytes with TsplReadDataRetry using the
 * pacing's gap and number of reads. The fast path polls TsplReadData until 12 bytes have come or
 * fastLimitMs(index) has passed. Both hand what arrived, with the port result, to CheckAck.
 */
#include "transfer/frame_exchange.h"

#include <array>
#include <chrono>

namespace vorn {

namespace {

// These fill pauseAfterFirstMs and pauseAfterLaterMs for the timer sender; the worker uses 200 ms
// for both, so its pause does not depend on the index.
constexpr int kTimerFirstPauseMs = 1000;
constexpr int kTimerLaterPauseMs = 30;
constexpr int kWorkerPauseMs = 200;
constexpr int kAckReadGapMs = 150;
// Worker font transfers wait 300 ms between acknowledgement reads instead of 150.
constexpr int kFontAckReadGapMs = 300;
constexpr int kAckReads = 5;

AckOutcome judged(const Frame& frame, const Bytes& received, int result) {
  return AckOutcome{.fault = CheckAck(frame, received), .portResult = result};
}

AckOutcome awaitPaced(PrinterLib& printers, Clock& clock, const AckPacing& pacing, const Frame& frame,
                      std::uint32_t index) {
  clock.sleepMs(pacing.pauseAfter(index));
  Bytes received;
  std::size_t count = 0;
  const int result = printers.TsplReadDataRetry(received, kAckSize, count, pacing.ackReadGapMs, pacing.ackReads);
  return judged(frame, received, result);
}

AckOutcome awaitFast(PrinterLib& printers, Clock& clock, const AckPacing& pacing, const Frame& frame,
                     std::uint32_t index) {
  const WallTime limit = clock.now() + std::chrono::milliseconds(pacing.fastLimitMs(index));
  Bytes received;
  int result = 0;
  while (true) {
    std::array<std::uint8_t, kAckSize> piece{};
    std::size_t count = 0;
    // Asks only for the bytes still missing, so received never grows past 12: with 5 bytes in, the
    // next read asks for 7.
    result = printers.TsplReadData(std::span(piece).first(kAckSize - received.size()), count);
    received.insert(received.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(count));
    // The test comes after the read, so at least one read happens even when the limit has already
    // passed. The reported result is that of the last read.
    if (received.size() >= kAckSize || clock.now() >= limit) {
      break;
    }
    clock.sleepMs(kFastPollMs);
  }
  return judged(frame, received, result);
}

}  // namespace

AckPacing TimerPacing(bool fast) {
  return AckPacing{.pauseAfterFirstMs = kTimerFirstPauseMs,
                   .pauseAfterLaterMs = kTimerLaterPauseMs,
                   .ackReadGapMs = kAckReadGapMs,
                   .ackReads = kAckReads,
                   .fast = fast};
}

AckPacing WorkerPacing(bool fonts, bool fast) {
  return AckPacing{.pauseAfterFirstMs = kWorkerPauseMs,
                   .pauseAfterLaterMs = kWorkerPauseMs,
                   .ackReadGapMs = fonts ? kFontAckReadGapMs : kAckReadGapMs,
                   .ackReads = kAckReads,
                   .fast = fast};
}

// Only writes the frame and returns the port result; waiting for the acknowledgement is AwaitAck's
// job.
int WriteFrame(PrinterLib& printers, const Frame& frame) { return printers.TsplWriteData(frame); }

AckOutcome AwaitAck(PrinterLib& printers, Clock& clock, const AckPacing& pacing, const Frame& frame,
                    std::uint32_t index) {
  return pacing.fast ? awaitFast(printers, clock, pacing, frame, index)
                     : awaitPaced(printers, clock, pacing, frame, index);
}

}  // namespace vorn
