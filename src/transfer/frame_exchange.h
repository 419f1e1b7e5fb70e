#pragma once

#include <cstdint>

#include "core/bytes.h"
#include "core/clock.h"
#include "device/printer_lib.h"
#include "transfer/frame.h"

namespace vorn {

// How a sender waits for each acknowledgement. By default it pauses a fixed
// time after writing the frame and then reads the 12 bytes with up to
// `ackReads` reads `ackReadGapMs` apart. In fast mode it reads at once and
// again every kFastPollMs until the acknowledgement is complete, giving up
// when the clock has passed the time the default would have allowed (the
// pause plus `ackReads` gaps), so a slow printer is treated as before and a
// quick one is not held up.
struct AckPacing {
  int pauseAfterFirstMs = 0;
  int pauseAfterLaterMs = 0;
  int ackReadGapMs = 0;
  int ackReads = 0;
  bool fast = false;

  [[nodiscard]] int pauseAfter(std::uint32_t index) const { return index == 0 ? pauseAfterFirstMs : pauseAfterLaterMs; }
  // The longest a fast-mode wait for frame `index`'s acknowledgement lasts.
  [[nodiscard]] int fastLimitMs(std::uint32_t index) const { return pauseAfter(index) + ackReads * ackReadGapMs; }
};

// Between two reads of an incomplete acknowledgement in fast mode.
inline constexpr int kFastPollMs = 5;

// The timer sender: 1000 ms after the first frame, 30 ms after later ones, up
// to 5 reads 150 ms apart.
[[nodiscard]] AckPacing TimerPacing(bool fast);
// The worker sender: 200 ms after every frame, up to 5 reads 150 ms apart, or
// 300 ms apart for fonts, which the printer takes longer to store.
[[nodiscard]] AckPacing WorkerPacing(bool fonts, bool fast);

// What became of a frame's acknowledgement.
struct AckOutcome {
  AckFault fault = AckFault::kNone;
  // The result of the last read.
  int portResult = 0;
};

// Writes the frame with the TSPL back-end; the write's result.
[[nodiscard]] int WriteFrame(PrinterLib& printers, const Frame& frame);

// Waits for frame `index`'s acknowledgement after it has been written, and
// judges what arrived.
[[nodiscard]] AckOutcome AwaitAck(PrinterLib& printers, Clock& clock, const AckPacing& pacing, const Frame& frame,
                                  std::uint32_t index);

}  // namespace vorn
