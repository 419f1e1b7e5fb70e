/*
 * Drives the packet updater over one KeyChannel. start checks and reads the image, opens the port,
 * switches the printer's mode, asks its packet size and reopens the port. After that, each tick
 * writes one packet and waits for its acknowledgement. running_ says whether tick still sends, and
 * active_ says whether the update is under way. A failure inside tick clears only running_, so
 * active_ stays set until stop. The acknowledgement of the last packet ends in succeed, which
 * closes the port.
 */
#include "firmware/ota_updater.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "device/result_codes.h"
#include "protocol/fixed_commands.h"
#include "protocol/key_commands.h"
#include "protocol/key_names.h"

namespace vorn {

namespace {

constexpr std::size_t kPacketSizeAnswer = 4;
// Shown when the image cannot be sent in packets at all.
constexpr const char* kOtaFileError = "FormDFU_Alder_ErrFileSize";

bool fileExists(const std::string& path) {
  std::error_code error;
  // The error_code overload keeps a missing or unreachable path from throwing; it simply counts as
  // no file.
  return std::filesystem::is_regular_file(path, error);
}

bool fitsPackets(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  // A failed size query, a size of 0 or a size above kOtaImageLimit rejects the file before it is
  // read.
  return !error && size > 0 && size <= kOtaImageLimit;
}

}  // namespace

OtaUpdater::OtaUpdater(KeyChannel& channel, FirmwareObserver& observer) : channel_(channel), observer_(observer) {}

bool OtaUpdater::start(const std::string& path, OtaModeSwitch modeSwitch) {
  // Cleared first, so a failed start leaves the updater inactive even after an earlier run.
  active_ = false;
  running_ = false;
  if (!fileExists(path)) {
    return failStart(FirmwareStep::kReadFile, FirmwareFault::kFileMissing, 0, kFirmwareFileNotExist);
  }
  // The image is read before the port is touched: an image that cannot go
  // out in packets (unreadable, empty, beyond the 32-bit fields) must not
  // leave the printer waiting in its update mode.
  if (!fitsPackets(path)) {
    return failStart(FirmwareStep::kReadFile, FirmwareFault::kBadFile, 0, kOtaFileError);
  }
  std::optional<Bytes> image = ReadFileBytes(path);
  if (!image) {
    return failStart(FirmwareStep::kReadFile, FirmwareFault::kFileMissing, 0, kFirmwareFileNotExist);
  }
  // Checked again on the bytes actually read, since the file can change between the size query and
  // the read.
  if (image->empty() || image->size() > kOtaImageLimit) {
    return failStart(FirmwareStep::kReadFile, FirmwareFault::kBadFile, 0, kOtaFileError);
  }
  image_ = std::move(*image);
  PrinterLib& printers = channel_.printers();
  const int opened = printers.TsplOpenPort(channel_.selected().CurPortString);
  channel_.selected().LastPortError = opened;
  if (opened != kPrtOk) {
    return failStart(FirmwareStep::kOpenPort, FirmwareFault::kPortNotOpened, opened, kFirmwareOpenPort);
  }
  // switchMode and askPacketSize report their own failures to the observer, so only false is
  // passed on here.
  if (!switchMode(modeSwitch) || !askPacketSize()) {
    return false;
  }
  const int reopened = printers.TsplOpenPort(channel_.selected().CurPortString);
  channel_.selected().LastPortError = reopened;
  if (reopened != kPrtOk) {
    return failStart(FirmwareStep::kOpenPort, FirmwareFault::kPortNotOpened, reopened, kOtaIoError);
  }
  packetsSent_ = 0;
  offset_ = 0;
  kilobytesSent_ = 0;
  kilobytesTotal_ = KilobytesOf(image_.size());
  // Both totals come from the image and the printer's packet size: 3000 bytes at 1024 gives 3
  // packets and KilobytesOf(3000) = 3.
  packetCount_ = OtaPacketCount(image_.size(), packetSize_);
  meter_.start(channel_.clock().now(), packetCount_, kilobytesTotal_);
  active_ = true;
  running_ = true;
  return true;
}

bool OtaUpdater::switchMode(OtaModeSwitch modeSwitch) {
  if (modeSwitch == OtaModeSwitch::kEnterOtaCommand) {
    // A true result from KeyDoEx counts as failure, reported with the last port error the channel
    // recorded.
    if (KeyDoEx(channel_, kDoEnterOta, false)) {
      return failStart(FirmwareStep::kSwitchMode, FirmwareFault::kModeSwitchFailed, channel_.selected().LastPortError,
                       kOtaIoError);
    }
    return reopenAfterRestart();
  }
  PrinterLib& printers = channel_.printers();
  const int written = printers.TsplWriteData(kCmdDfuModeRowan);
  if (written != kPrtOk) {
    return failStart(FirmwareStep::kSwitchMode, FirmwareFault::kModeSwitchFailed, written, kOtaIoError);
  }
  // The printer gets 4 s to come up in its update mode before the port is opened again.
  channel_.clock().sleepMs(kOtaModeBytesWaitMs);
  const int opened = printers.TsplOpenPort(channel_.selected().CurPortString);
  channel_.selected().LastPortError = opened;
  if (opened != kPrtOk) {
    return failStart(FirmwareStep::kSwitchMode, FirmwareFault::kModeSwitchFailed, opened, kOtaIoError);
  }
  return true;
}

// The printer restarts into its update mode and drops the connection: the
// port is opened again each second until it opens or 15 s have passed.
bool OtaUpdater::reopenAfterRestart() {
  Clock& clock = channel_.clock();
  PrinterLib& printers = channel_.printers();
  const WallTime began = clock.now();
  int opened = kPrtOk;
  // A do-while, so the port is closed and reopened at least once, after the first 1 s sleep. The
  // loop stops at the first kPrtOk or once more than 15 s have passed since it began.
  do {
    clock.sleepMs(kOtaReopenGapMs);
    printers.TsplClosePort();
    opened = printers.TsplOpenPort(channel_.selected().CurPortString);
  } while (opened != kPrtOk && clock.now() - began <= std::chrono::milliseconds(kOtaReopenLimitMs));
  channel_.selected().LastPortError = opened;
  if (opened != kPrtOk) {
    return failStart(FirmwareStep::kSwitchMode, FirmwareFault::kModeSwitchFailed, opened, kOtaIoError);
  }
  return true;
}

// "pack_length" answers the packet size in 4 bytes, little-endian. A size of
// 0 would make a packet count without end, so it is refused as a failed answer.
bool OtaUpdater::askPacketSize() {
  std::array<std::uint8_t, kPacketSizeAnswer> answer{};
  const int received = KeyGetValBytes(channel_, kValPackLength, answer);
  if (received != static_cast<int>(kPacketSizeAnswer)) {
    return failStart(FirmwareStep::kPacketSize, FirmwareFault::kNoPacketSize, received, kOtaIoError);
  }
  // Assembled little-endian: the answer 00 04 00 00 gives 0x400 = 1024.
  packetSize_ = static_cast<std::uint32_t>(answer[0]) | static_cast<std::uint32_t>(answer[1]) << 8 |
                static_cast<std::uint32_t>(answer[2]) << 16 | static_cast<std::uint32_t>(answer[3]) << 24;
  if (packetSize_ == 0) {
    return failStart(FirmwareStep::kPacketSize, FirmwareFault::kPacketSizeZero, 0, kOtaIoError);
  }
  return true;
}

OtaUpdater::Tick OtaUpdater::tick() {
  if (!running_) {
    return Tick::kEnded;
  }
  const std::uint32_t index = packetsSent_;
  // Feeds only the kilobyte count: 3000 bytes at 1024 add KilobytesOf(1024) = 1, then 1, then
  // KilobytesOf(952) = 1.
  const std::uint64_t length = std::min<std::uint64_t>(packetSize_, image_.size() - offset_);
  kilobytesSent_ += KilobytesOf(length);
  PrinterLib& printers = channel_.printers();
  const int written = printers.TsplWriteData(BuildOtaPacket(image_, index, packetSize_));
  if (written != kPrtOk) {
    return fail(FirmwareStep::kWritePacket, FirmwareFault::kWriteFailed, written, index);
  }
  // Advances by a whole packet. After the last packet, tick ends in succeed, so the overshoot is
  // never read.
  offset_ += packetSize_;
  packetsSent_ = index + 1;
  observer_.onProgress(meter_.at(packetsSent_, kilobytesSent_, channel_.clock().now()));
  channel_.clock().sleepMs(kOtaAfterWriteMs);
  // The printer takes longer over the last packet, when it checks the image.
  const bool last = packetsSent_ == packetCount_;
  Bytes ack;
  std::size_t count = 0;
  // The read is retried with a longer gap and more tries for the last packet (500 ms, 30 reads)
  // than for any other (150 ms, 5 reads).
  const int read = printers.TsplReadDataRetry(ack, kOtaAckSize, count, last ? kOtaLastAckReadGapMs : kOtaAckReadGapMs,
                                              last ? kOtaLastAckReads : kOtaAckReads);
  switch (CheckOtaAck(ack)) {
    case OtaAckFault::kNone:
      break;
    case OtaAckFault::kMissing:
      return fail(FirmwareStep::kReadAck, FirmwareFault::kAckMissing, read, index);
    case OtaAckFault::kWrongStart:
      return fail(FirmwareStep::kReadAck, FirmwareFault::kAckWrongStart, read, index);
    case OtaAckFault::kRefused:
      // For a refusal, the code reported is the printer's result byte rather than the read result.
      return fail(FirmwareStep::kReadAck, FirmwareFault::kAckRefused, ack[7], index);
  }
  return last ? succeed() : Tick::kContinue;
}

void OtaUpdater::stop() {
  // Unlike a failure in tick, stop also clears active_ and tells the observer nothing.
  running_ = false;
  active_ = false;
  channel_.printers().TsplClosePort();
}

bool OtaUpdater::failStart(FirmwareStep step, FirmwareFault fault, int code, const char* textKey) {
  // Start failures carry packet 0 and their own text key. They leave running_ and active_ as start
  // already cleared them.
  observer_.onFailure(FirmwareFailed(textKey, step, fault, 0, code));
  return false;
}

OtaUpdater::Tick OtaUpdater::fail(FirmwareStep step, FirmwareFault fault, int code, std::uint32_t packet) {
  running_ = false;
  // Leaves active_ set and the port open until stop. The packet number reported is the one that
  // failed.
  observer_.onFailure(FirmwareFailed(kOtaIoError, step, fault, packet, code));
  return Tick::kEnded;
}

OtaUpdater::Tick OtaUpdater::succeed() {
  running_ = false;
  active_ = false;
  channel_.printers().TsplClosePort();
  observer_.onSuccess(FirmwareSuccess{});
  return Tick::kEnded;
}

}  // namespace vorn
