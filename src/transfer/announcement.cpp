/*
 * Waits 100 ms, reads up to two bytes with up to two tries 100 ms apart, and accepts only when
 * exactly "OK" arrived; the port result is passed back whatever the answer.
 */
#include "transfer/announcement.h"

#include "core/bytes.h"
#include "device/result_codes.h"

namespace vorn {

namespace {

constexpr int kAnnounceWaitMs = 100;
constexpr int kAnnounceReadGapMs = 100;
constexpr int kAnnounceReads = 2;
constexpr std::size_t kReadyLength = 2;

}  // namespace

bool AwaitAnnouncementOk(PrinterLib& printers, Clock& clock, int& result) {
  clock.sleepMs(kAnnounceWaitMs);
  Bytes answer;
  std::size_t count = 0;
  result = printers.TsplReadDataRetry(answer, kReadyLength, count, kAnnounceReadGapMs, kAnnounceReads);
  return answer == TextBytes("OK");
}

}  // namespace vorn
