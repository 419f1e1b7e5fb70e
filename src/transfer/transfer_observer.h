#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/message_helpers.h"
#include "transfer/frame.h"
#include "transfer/transfer_progress.h"

namespace vorn {

// Texts the senders report with (keys of the language catalogue).
inline constexpr const char* kTimerSenderIoError = "FormDownloadFont_ErrIO";
inline constexpr const char* kWorkerSenderIoError = "FormGDL_ErrIO";
inline constexpr const char* kAckChecksumError = "_Err_CheckSum";
inline constexpr const char* kDownloadSuccess = "_DownloadSuccess";

// The step of a transfer that failed.
enum class TransferStep {
  kWriteFrame,
  kReadAck,
};

// A failure, reported once: an error box with `textKey` under `titleKey`.
struct TransferFailure {
  std::string textKey;
  std::string titleKey;
  TransferStep step = TransferStep::kWriteFrame;
  // The frame that failed, counted from 0.
  std::uint32_t frame = 0;
  AckFault ack = AckFault::kNone;
  // The port result of the failed write or of the last acknowledgement read.
  int portResult = 0;
};

// A failure as a sender reports it: "_Err_CheckSum" for an acknowledgement
// with a wrong checksum, the sender's I/O error text `ioErrorKey` otherwise.
inline TransferFailure SenderFailed(const char* ioErrorKey, TransferStep step, AckFault ack, int portResult,
                                    std::uint32_t frame) {
  return TransferFailure{.textKey = ack == AckFault::kChecksum ? kAckChecksumError : ioErrorKey,
                         .titleKey = kCaptionError,
                         .step = step,
                         .frame = frame,
                         .ack = ack,
                         .portResult = portResult};
}

// One file the printer keeps, as its list answer names it.
struct StoredFile {
  // The storage choice's entry: 0 (RAM) when the entry begins with R, else 1 (flash).
  int storage = 1;
  std::string name;

  friend bool operator==(const StoredFile&, const StoredFile&) = default;
};

// The storage's capacity figures as the printer answered them.
struct StorageCapacity {
  long long remaining = 0;
  long long used = 0;

  friend bool operator==(const StorageCapacity&, const StorageCapacity&) = default;
};

// A finished transfer: an information box with `textKey` under `titleKey`.
// The worker sender adds the printer's refreshed list of stored files (when it
// answered one) and the capacity of the chosen storage (when it answered both
// figures); the dialog puts them in its list and capacity line.
struct TransferSuccess {
  std::string textKey;
  std::string titleKey;
  std::optional<std::vector<StoredFile>> storedFiles;
  std::optional<StorageCapacity> capacity;
};

// "_DownloadSuccess" under "_MSG_Title_Message", as both senders end.
inline TransferSuccess DownloadSucceeded() {
  TransferSuccess success;
  success.textKey = kDownloadSuccess;
  success.titleKey = kCaptionMessage;
  return success;
}

// What a dialog learns from a sender. The worker sender calls it on its own
// thread, so a window implements it by posting each call to the window thread
// and changing its controls there. Exactly one of onFailure and onSuccess ends
// a transfer that was not cancelled; a cancelled transfer ends silently.
class TransferObserver {
 public:
  virtual ~TransferObserver() = default;
  virtual void onProgress(const TransferProgress& progress) = 0;
  virtual void onFailure(const TransferFailure& failure) = 0;
  virtual void onSuccess(const TransferSuccess& success) = 0;
};

}  // namespace vorn
