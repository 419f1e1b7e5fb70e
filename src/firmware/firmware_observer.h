#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "core/message_helpers.h"
#include "transfer/transfer_progress.h"

namespace vorn {

// Texts the firmware updates report with (keys of the language catalogue).
inline constexpr const char* kOtaIoError = "FormDownloadFont_ErrIO";
inline constexpr const char* kPackageIoError = "FormGDL_ErrIO";
inline constexpr const char* kFirmwareFileNotExist = "_Err_FileNotExist";
inline constexpr const char* kFirmwareOpenPort = "_Err_OpenPort";
inline constexpr const char* kFirmwareReadData = "_Err_ReadData";
inline constexpr const char* kFirmwareSuccess = "_DownloadSuccess";
inline constexpr const char* kFirmwareRestartNote = "msgRP";

// The step of a firmware update that failed.
enum class FirmwareStep {
  kReadFile,
  kOpenPort,
  kSwitchMode,
  kPacketSize,
  kWritePacket,
  kReadAck,
  kWriteHeader,
  kHeaderStatus,
  kWriteChunk,
  kFinalStatus,
};

// What went wrong, for a command line (the window shows the text only).
enum class FirmwareFault {
  kNone,
  kFileMissing,
  kBadFile,
  kPortNotOpened,
  kModeSwitchFailed,
  kNoPacketSize,
  kPacketSizeZero,
  kWriteFailed,
  kAckMissing,
  kAckWrongStart,
  kAckRefused,
  kStatusMissing,
  kStatusRefused,
};

// A failure, reported once: an error box under `titleKey` with the text of
// `textKey`, its first "{0}" replaced by `argument`.
struct FirmwareFailure {
  std::string textKey;
  std::string argument;
  std::string titleKey = kCaptionError;
  FirmwareStep step = FirmwareStep::kReadFile;
  FirmwareFault fault = FirmwareFault::kNone;
  // The packet (counted from 0) or the section (counted from 0) that failed.
  std::uint32_t unit = 0;
  // The port result of the failed call, or the status byte the printer sent.
  int code = 0;
  // What was wrong with a package, in words, for a command line.
  std::string detail;
};

inline FirmwareFailure FirmwareFailed(std::string textKey, FirmwareStep step, FirmwareFault fault, std::uint32_t unit,
                                      int code, std::string argument = {}, std::string detail = {}) {
  FirmwareFailure failure;
  failure.textKey = std::move(textKey);
  failure.argument = std::move(argument);
  failure.step = step;
  failure.fault = fault;
  failure.unit = unit;
  failure.code = code;
  failure.detail = std::move(detail);
  return failure;
}

// A finished update: an information box with `textKey` under `titleKey`,
// followed by CR LF and the text of `noteKey` when that is set.
struct FirmwareSuccess {
  std::string textKey = kFirmwareSuccess;
  std::string titleKey = kCaptionMessage;
  std::string noteKey;
};

// What a window or the command line learns from a firmware update engine.
// Exactly one of onFailure and onSuccess ends an update that was not stopped;
// a stopped update ends silently.
class FirmwareObserver {
 public:
  virtual ~FirmwareObserver() = default;
  // framesSent / frameCount count packets or package steps.
  virtual void onProgress(const TransferProgress& progress) = 0;
  virtual void onFailure(const FirmwareFailure& failure) = 0;
  virtual void onSuccess(const FirmwareSuccess& success) = 0;
};

}  // namespace vorn
