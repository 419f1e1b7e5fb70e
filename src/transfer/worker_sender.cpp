#include "transfer/worker_sender.h"

#include <utility>

#include "core/message_helpers.h"
#include "device/port_wait.h"
#include "device/result_codes.h"
#include "protocol/key_commands.h"
#include "protocol/key_names.h"
#include "transfer/stored_files.h"

namespace vorn {

namespace {

// After the last frame the printer stores the file before it answers questions.
constexpr int kStoreWaitMs = 1000;

}  // namespace

WorkerSender::WorkerSender(KeyChannel& channel, TransferObserver& observer) : channel_(channel), observer_(observer) {}

WorkerSender::~WorkerSender() {
  stop();
  if (thread_.joinable()) {
    thread_.join();
  }
}

void WorkerSender::start(WorkerJob job) {
  while (running_) {
    channel_.clock().sleepMs(kPortWaitSliceMs);
  }
  wait();
  job_ = std::move(job);
  pacing_ = WorkerPacing(job_.storedClass == StoredClass::kFonts, job_.fast);
  frameCount_ = FrameCount(FrameStyle::kWorker, job_.file.size());
  framesSent_ = 0;
  cancel_ = false;
  closing_ = false;
  throttle_ = ProgressThrottle{};
  running_ = true;
  thread_ = std::thread([this] { run(); });
}

void WorkerSender::wait() {
  if (thread_.joinable()) {
    thread_.join();
  }
}

void WorkerSender::run() {
  meter_.start(channel_.clock().now(), frameCount_);
  sendFrames();
  running_ = false;
}

void WorkerSender::sendFrames() {
  const std::uint32_t count = frameCount_;
  for (std::uint32_t index = 0; index < count; ++index) {
    if (cancel_) {
      endCancelled();
      return;
    }
    const Frame frame = BuildFrame(FrameStyle::kWorker, job_.file, index);
    const int written = WriteFrame(channel_.printers(), frame);
    if (written != kPrtOk) {
      fail(TransferStep::kWriteFrame, AckFault::kNone, written, index);
      return;
    }
    framesSent_ = index + 1;
    reportProgress(index + 1 == count);
    const AckOutcome ack = AwaitAck(channel_.printers(), channel_.clock(), pacing_, frame, index);
    if (ack.fault != AckFault::kNone) {
      fail(TransferStep::kReadAck, ack.fault, ack.portResult, index);
      return;
    }
  }
  // Every frame is accepted, so the printer holds the file whether or not a
  // cancel came meanwhile; only a closing dialog no longer wants the list.
  if (closing_) {
    endCancelled();
    return;
  }
  finish();
}

void WorkerSender::finish() {
  channel_.clock().sleepMs(kStoreWaitMs);
  TransferSuccess success = DownloadSucceeded();
  const std::string list = KeyGetVal(channel_, job_.storedClass == StoredClass::kFonts ? kValFonts : kValBitmaps);
  if (!list.empty()) {
    success.storedFiles = ParseStoredFiles(list);
  }
  const CapacityKeys keys = CapacityKeysOf(job_.ramStorage);
  const std::string used = KeyGetVal(channel_, keys.used);
  const std::string remaining = KeyGetVal(channel_, keys.remaining);
  success.capacity = ParseCapacity(used, remaining);
  release();
  observer_.onSuccess(success);
}

void WorkerSender::fail(TransferStep step, AckFault ack, int portResult, std::uint32_t frame) {
  release();
  cancel_ = true;
  // The dialog is closing: nobody is left to read the box.
  if (closing_) return;
  observer_.onFailure(SenderFailed(kWorkerSenderIoError, step, ack, portResult, frame));
}

// The dialog may have opened the port with KeyOpen, which leaves the channel's
// held flag clear and KeyCloseIfOpen with nothing to do: the port is closed
// either way, so it never stays open behind the dialog's back.
void WorkerSender::release() {
  if (channel_.channelOpen()) {
    channel_.KeyCloseIfOpen();
  } else {
    channel_.printers().PrtClosePort();
  }
}

// A cancel closes the port and destroys the printer object, and clears the
// held flag, so the dialog's next KeyOpenOnce really opens the port again.
void WorkerSender::endCancelled() {
  release();
  channel_.printers().PrtDestroyPrinter();
}

void WorkerSender::reportProgress(bool last) {
  const WallTime now = channel_.clock().now();
  if (throttle_.due(now, last)) {
    observer_.onProgress(meter_.at(framesSent_, now));
  }
}

}  // namespace vorn
