/*
 * Sends a sectioned firmware package, one step per tick. start loads and checks the whole package,
 * switches the printer with do dfu and opens the port. Each tick then sends either a section's
 * 76-byte header, which the printer must accept with a status byte, or the next chunk of that
 * section's data. position_ walks the package bytes, sectionEnd_ marks where the current section
 * ends, and headerNext_ flags that a header comes next. When position_ reaches the end, finish
 * waits for the printer's final status.
 */
#include "firmware/package_sender.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <span>
#include <system_error>

#include "device/result_codes.h"
#include "firmware/section_status.h"
#include "protocol/key_commands.h"
#include "protocol/key_names.h"

namespace vorn {

PackageSender::PackageSender(KeyChannel& channel, FirmwareObserver& observer)
    : channel_(channel), observer_(observer) {}

bool PackageSender::start(const std::string& path, bool restartNote) {
  active_ = false;
  running_ = false;
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    return failStart(FirmwareStep::kReadFile, FirmwareFault::kFileMissing, 0, kFirmwareFileNotExist);
  }
  // A package that cannot be sent whole is refused before the printer is
  // switched into its update mode, where it would wait for sections that
  // never come.
  package_ = LoadFirmwarePackage(path);
  // A parse error carries the section number, counted from 1, as the text argument, together with
  // the reason in words.
  if (package_.error != PackageError::kNone) {
    return failStart(FirmwareStep::kReadFile, FirmwareFault::kBadFile, 0, PackageErrorTextKey(package_.error),
                     std::to_string(package_.badSection + 1), PackageErrorWords(package_));
  }
  // A true result from KeyDo counts as failure; the code reported is the last port error the
  // channel recorded.
  if (KeyDo(channel_, kDoDfu)) {
    return failStart(FirmwareStep::kSwitchMode, FirmwareFault::kModeSwitchFailed, channel_.selected().LastPortError,
                     kPackageIoError);
  }
  const int opened = channel_.printers().TsplOpenPort(channel_.selected().CurPortString);
  channel_.selected().LastPortError = opened;
  if (!PortOpened(opened)) {
    return failStart(FirmwareStep::kOpenPort, FirmwareFault::kPortNotOpened, opened, kFirmwareOpenPort);
  }
  restartNote_ = restartNote;
  stepCount_ = PackageStepCount(package_.sections);
  stepsDone_ = 0;
  position_ = 0;
  sectionEnd_ = 0;
  section_ = 0;
  nextSection_ = 0;
  headerNext_ = true;
  // Steps count headers and started data kilobytes, while the meter's total is the kilobytes of
  // the whole file, headers included.
  meter_.start(channel_.clock().now(), stepCount_, KilobytesOf(package_.bytes.size()));
  active_ = true;
  running_ = true;
  return true;
}

PackageSender::Tick PackageSender::tick() {
  if (!running_) {
    return Tick::kEnded;
  }
  // The end of the bytes, not the step count, ends the send, so finish runs on the tick after the
  // last chunk.
  if (position_ >= package_.bytes.size()) {
    return finish();
  }
  if (headerNext_) {
    return sendHeader();
  }
  if (position_ < sectionEnd_) {
    return sendChunk();
  }
  // The section's data is all sent: this tick only flags the next header, which goes out on the
  // following tick.
  headerNext_ = true;
  return Tick::kContinue;
}

void PackageSender::cancel() {
  running_ = false;
  active_ = false;
  channel_.printers().TsplClosePort();
}

// The printer checks the whole package and answers one status byte; it may
// take up to 100 s.
PackageSender::Tick PackageSender::finish() {
  active_ = false;
  PrinterLib& printers = channel_.printers();
  std::array<std::uint8_t, 1> status{};
  std::size_t count = 0;
  int read = 0;
  int reads = 0;
  while (reads < kFinalStatusReads) {
    read = printers.TsplReadData(status, count);
    ++reads;
    // Reads repeat with a kFinalStatusReadGapMs sleep until a byte arrives or kFinalStatusReads
    // reads are done. There is no sleep after the last read.
    if (count > 0 || reads == kFinalStatusReads) {
      break;
    }
    channel_.clock().sleepMs(kFinalStatusReadGapMs);
  }
  if (count == 0 || (status[0] == kSectionAccepted && reads == kFinalStatusReads)) {
    return fail(FirmwareStep::kFinalStatus, FirmwareFault::kStatusMissing, read, kFirmwareReadData);
  }
  if (status[0] != kSectionAccepted) {
    return refusedStatus(FirmwareStep::kFinalStatus, status[0]);
  }
  running_ = false;
  printers.TsplClosePort();
  FirmwareSuccess success;
  // The restart note chosen at start goes out with the success.
  if (restartNote_) {
    success.noteKey = kFirmwareRestartNote;
  }
  observer_.onSuccess(success);
  return Tick::kEnded;
}

PackageSender::Tick PackageSender::sendHeader() {
  const auto header = std::span<const std::uint8_t>(package_.bytes).subspan(position_, kSectionHeaderSize);
  // Sections are taken in order. A section at position 0 with 3000 data bytes sets sectionEnd_ to
  // 76 + 3000 = 3076 and position_ to 76.
  section_ = nextSection_++;
  sectionEnd_ = position_ + kSectionHeaderSize + package_.sections[section_].dataSize;
  // The index and position move before the write, so a failed write or status still reports this
  // section.
  position_ += kSectionHeaderSize;
  headerNext_ = false;
  PrinterLib& printers = channel_.printers();
  const int written = printers.TsplWriteData(header);
  if (written != kPrtOk) {
    return fail(FirmwareStep::kWriteHeader, FirmwareFault::kWriteFailed, written, kPackageIoError);
  }
  channel_.clock().sleepMs(kHeaderStatusWaitMs);
  Bytes status;
  std::size_t count = 0;
  const int read = printers.TsplReadDataRetry(status, 1, count, kHeaderStatusReadGapMs, kHeaderStatusReads);
  if (status.empty()) {
    return fail(FirmwareStep::kHeaderStatus, FirmwareFault::kStatusMissing, read, kFirmwareReadData);
  }
  if (status[0] != kSectionAccepted) {
    return refusedStatus(FirmwareStep::kHeaderStatus, status[0]);
  }
  stepDone();
  return Tick::kContinue;
}

PackageSender::Tick PackageSender::sendChunk() {
  // A chunk never crosses the section end: 3000 data bytes go out as 1024, 1024 and 952.
  const std::size_t length =
      static_cast<std::size_t>(std::min<std::uint64_t>(kPackageChunkSize, sectionEnd_ - position_));
  const int written =
      channel_.printers().TsplWriteData(std::span<const std::uint8_t>(package_.bytes).subspan(position_, length));
  if (written != kPrtOk) {
    return fail(FirmwareStep::kWriteChunk, FirmwareFault::kWriteFailed, written, kPackageIoError);
  }
  position_ += length;
  stepDone();
  return Tick::kContinue;
}

void PackageSender::stepDone() {
  ++stepsDone_;
  // The kilobytes come from position_ in the whole file, headers included, matching the meter's
  // total.
  observer_.onProgress(meter_.at(stepsDone_, KilobytesOf(position_), channel_.clock().now()));
}

bool PackageSender::failStart(FirmwareStep step, FirmwareFault fault, int code, std::string textKey,
                              std::string argument, std::string detail) {
  observer_.onFailure(FirmwareFailed(std::move(textKey), step, fault, 0, code, std::move(argument), std::move(detail)));
  return false;
}

PackageSender::Tick PackageSender::fail(FirmwareStep step, FirmwareFault fault, int code, std::string textKey,
                                        std::string argument) {
  running_ = false;
  observer_.onFailure(FirmwareFailed(std::move(textKey), step, fault, section_, code, std::move(argument)));
  return Tick::kEnded;
}

// The printer's status byte is both the code and the text argument, and it selects the catalogue
// text.
PackageSender::Tick PackageSender::refusedStatus(FirmwareStep step, std::uint8_t status) {
  return fail(step, FirmwareFault::kStatusRefused, status, SectionStatusTextKey(status), std::to_string(status));
}

}  // namespace vorn
