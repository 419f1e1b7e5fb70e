#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

#include "core/bytes.h"
#include "protocol/key_channel.h"
#include "transfer/frame_exchange.h"
#include "transfer/transfer_observer.h"

namespace vorn {

// What the file and font managers hand the worker sender.
// The class of stored files a transfer adds to, whose list is refreshed afterwards.
enum class StoredClass {
  // Images, templates and auto templates ("bitmaps").
  kBitmaps,
  // Fonts ("fonts"): the printer takes longer to store them, so their
  // acknowledgements are read 300 ms apart instead of 150 ms.
  kFonts,
};

struct WorkerJob {
  Bytes file;
  StoredClass storedClass = StoredClass::kBitmaps;
  // The storage choice: entry 0 (RAM) or entry 1 (flash); decides which
  // capacity is asked for afterwards.
  bool ramStorage = false;
  bool fast = false;
};

// The file and font managers' sender: a thread of its own sends the frames,
// then asks for the stored-file list and the storage capacity, releases the
// port and reports success. The dialog has opened the port and had the
// announcement answered "OK" before `start`; from then until the observer's
// last call the sender alone uses the channel.
//
// The dialog's part: `start`; its cancel button calls `cancel`, which takes
// effect at the sender's next check, before the next frame is built. A cancel
// that comes while the last frame's acknowledgement is awaited finds every
// frame sent: the printer has the whole file once that acknowledgement
// accepts it, so the transfer finishes as any other (list, capacity,
// success). Closing the dialog calls `stop`, which also skips those closing
// questions and reports nothing more. Progress reaches the observer at most
// every 20 ms, and always for the last frame.
//
// The sender owns its thread: the thread is joined before the next transfer
// starts and when the sender is destroyed (which stops it first), so no
// thread outlives the dialog and nothing it uses is freed under it. A dialog
// waits for `running` to turn false through its clock before it lets go of
// the port, so the join itself never waits.
class WorkerSender {
 public:
  WorkerSender(KeyChannel& channel, TransferObserver& observer);
  ~WorkerSender();
  WorkerSender(const WorkerSender&) = delete;
  WorkerSender& operator=(const WorkerSender&) = delete;

  // Starts a transfer from frame 0. A previous transfer that is still ending
  // (cancelled while it waited for an acknowledgement) is waited for through
  // the clock first, so the window keeps painting.
  void start(WorkerJob job);
  void cancel() { cancel_ = true; }
  // The dialog closes: a cancel that also ends a transfer whose frames are
  // all sent, without its closing questions, and silences any report still
  // to come. The port is released as for a cancel.
  void stop() {
    closing_ = true;
    cancel_ = true;
  }
  // Waits until the thread has ended (the command line waits for the result).
  void wait();

  [[nodiscard]] bool running() const { return running_; }
  [[nodiscard]] std::uint32_t frameCount() const { return frameCount_; }
  [[nodiscard]] std::uint32_t framesSent() const { return framesSent_; }

 private:
  void run();
  void sendFrames();
  void finish();
  void fail(TransferStep step, AckFault ack, int portResult, std::uint32_t frame);
  void release();
  void endCancelled();
  void reportProgress(bool last);

  KeyChannel& channel_;
  TransferObserver& observer_;
  WorkerJob job_;
  AckPacing pacing_;
  ProgressMeter meter_;
  ProgressThrottle throttle_;
  std::atomic<std::uint32_t> frameCount_ = 0;
  std::atomic<std::uint32_t> framesSent_ = 0;
  std::atomic<bool> cancel_ = false;
  std::atomic<bool> closing_ = false;
  std::atomic<bool> running_ = false;
  std::thread thread_;
};

}  // namespace vorn
