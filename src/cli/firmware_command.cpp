/*
 * Runs the firmware commands. RunFirmwareCommand checks the words and options, creates one
 * protocol session and hands over to sendImage, sendPackage or switchMode. The two senders are
 * driven by calling tick on an updater and sleeping a fixed interval between calls, while a
 * CliFirmwareObserver shows progress and keeps either the success flag or the failure. stepOf and
 * reasonOf turn a failure into one error line, and a success fills the report with the transfer's
 * figures.
 */
#include "cli/firmware_command.h"

#include <cstdio>
#include <optional>

#include "cli/progress_line.h"
#include "cli/protocol_session.h"
#include "cli/transfer_report.h"
#include "core/bytes.h"
#include "firmware/firmware_crc.h"
#include "firmware/firmware_package.h"
#include "firmware/ota_updater.h"
#include "firmware/package_sender.h"
#include "firmware/section_status.h"
#include "firmware/update_tool.h"

namespace vorn::cli {

namespace {

// Every usage problem passes through here, so each message carries the firmware help hint and the
// usage exit code.
int usageError(VornctlContext& context, const std::string& message) {
  std::fprintf(context.err, "vornctl: %s (see vornctl help firmware)\n", message.c_str());
  return kExitUsage;
}

// Gives the reason for each fault, adding the failure's numeric code where the fault carries one.
// kBadFile prefers the failure's own detail text when there is any.
std::string reasonOf(const FirmwareFailure& failure) {
  switch (failure.fault) {
    case FirmwareFault::kFileMissing:
      return "the file does not exist or cannot be read";
    case FirmwareFault::kBadFile:
      return failure.detail.empty() ? "the file is empty or too large" : failure.detail;
    case FirmwareFault::kPortNotOpened:
      return "the port did not open (result " + std::to_string(failure.code) + ")";
    case FirmwareFault::kModeSwitchFailed:
      return "the printer could not be switched into its update mode (result " + std::to_string(failure.code) + ")";
    case FirmwareFault::kNoPacketSize:
      return "the printer did not answer its packet size";
    case FirmwareFault::kPacketSizeZero:
      return "the printer answered a packet size of 0";
    case FirmwareFault::kWriteFailed:
      return "it could not be written (result " + std::to_string(failure.code) + ")";
    case FirmwareFault::kAckMissing:
      return "no complete acknowledgement arrived";
    case FirmwareFault::kAckWrongStart:
      return "the acknowledgement does not begin with 1B 1C 26";
    case FirmwareFault::kAckRefused:
      return "the printer refused it (status " + std::to_string(failure.code) + ")";
    case FirmwareFault::kStatusMissing:
      return "no status arrived";
    case FirmwareFault::kStatusRefused:
      return "the printer answered status " + std::to_string(failure.code) + " (" +
             SectionStatusWords(static_cast<std::uint8_t>(failure.code)) + ")";
    case FirmwareFault::kNone:
      break;
  }
  return "unknown";
}

// What failed, in words: the packet or section and the step.
std::string stepOf(const FirmwareFailure& failure) {
  // unit counts from zero. It is shown as is for a packet but plus one for a section, so unit 0
  // reads "packet 0" or "section 1".
  const std::string packet = "packet " + std::to_string(failure.unit);
  const std::string section = "section " + std::to_string(failure.unit + 1);
  switch (failure.step) {
    case FirmwareStep::kReadFile:
      return "reading the file";
    case FirmwareStep::kOpenPort:
      return "opening the port";
    case FirmwareStep::kSwitchMode:
      return "switching into the update mode";
    case FirmwareStep::kPacketSize:
      return "asking the packet size";
    case FirmwareStep::kWritePacket:
    // A failed write and a missing acknowledgement of the same packet are named alike; reasonOf
    // tells them apart.
    case FirmwareStep::kReadAck:
      return "sending " + packet;
    case FirmwareStep::kWriteHeader:
    case FirmwareStep::kHeaderStatus:
      return "sending the header of " + section;
    case FirmwareStep::kWriteChunk:
      return "sending the data of " + section;
    case FirmwareStep::kFinalStatus:
      return "waiting for the package's final status";
  }
  return "updating";
}

// Shows progress and keeps the update's end.
class CliFirmwareObserver : public FirmwareObserver {
 public:
  // The progress line writes to the normal output and labels its count with unit, which is
  // "packet" or "step".
  CliFirmwareObserver(VornctlContext& context, const char* unit) : line_(context.out, unit) {}

  void onProgress(const TransferProgress& progress) override { line_.show(progress); }
  // Keeps the latest failure reported. The senders dereference it whenever the run did not
  // succeed.
  void onFailure(const FirmwareFailure& failure) override { failure_ = failure; }
  void onSuccess(const FirmwareSuccess&) override { succeeded_ = true; }

  void endLine() { line_.end(); }
  const std::optional<FirmwareFailure>& failure() const { return failure_; }
  [[nodiscard]] bool succeeded() const { return succeeded_; }

 private:
  ProgressLine line_;
  std::optional<FirmwareFailure> failure_;
  bool succeeded_ = false;
};

// Writes the port, the step, the reason and the common text for the failure's key on one line, and
// always returns the printer-error exit code.
int updateFailed(ProtocolSession& session, VornctlContext& context, const FirmwareFailure& failure) {
  std::fprintf(context.err, "vornctl: %s: %s failed: %s (%s)\n", session.selected().CurPortString.c_str(),
               stepOf(failure).c_str(), reasonOf(failure).c_str(), CliCommonText(failure.textKey).c_str());
  return kExitPrinterError;
}

int sendImage(const std::string& path, OtaModeSwitch modeSwitch, ProtocolSession& session, VornctlContext& context) {
  const WallTime started = context.clock.now();
  CliFirmwareObserver observer(context, "packet");
  OtaUpdater updater(session.channel(), observer);
  // If start fails, no tick runs and the outcome is judged from the observer alone.
  if (updater.start(path, modeSwitch)) {
    while (updater.tick() == OtaUpdater::Tick::kContinue) {
      context.clock.sleepMs(kOtaTimerIntervalMs);
    }
  }
  observer.endLine();
  if (!observer.succeeded()) {
    // A run that ended without success may leave the updater active, so it is stopped before the
    // failure is reported.
    if (updater.active()) {
      updater.stop();
    }
    return updateFailed(session, context, *observer.failure());
  }
  context.report.set("file", path);
  context.report.set("packets", updater.packetCount());
  context.report.set("packet_size", updater.packetSize());
  // The CRC is computed over the file read again after the transfer. A file that cannot be read
  // then counts as empty.
  const Bytes image = ReadFileBytes(path).value_or(Bytes{});
  char crc[16];
  // Writes eight upper-case hex digits, e.g. 0x1A2B3C4D becomes "1A2B3C4D". The 16-byte buffer
  // leaves room for them and the terminator.
  std::snprintf(crc, sizeof crc, "%08X", FirmwareCrc32(image));
  context.report.set("crc32", crc);
  ReportTransferFigures(context, started, image.size());
  std::fprintf(context.out, "sent %s (%llu KB in %u packets of %u bytes)\n", path.c_str(),
               static_cast<unsigned long long>(updater.kilobytesTotal()), updater.packetCount(), updater.packetSize());
  return kExitOk;
}

int sendPackage(const std::string& path, ProtocolSession& session, VornctlContext& context) {
  const WallTime started = context.clock.now();
  // This copy only lists the sections before sending. start receives the path, and the figures
  // reported afterwards come from sender.package().
  const FirmwarePackage package = LoadFirmwarePackage(path);
  JsonValue sections = JsonValue::array();
  for (std::size_t i = 0; i < package.sections.size(); ++i) {
    const PackageSection& section = package.sections[i];
    std::fprintf(context.out, "section %zu: %s, %u bytes, version %s, type %u\n", i + 1, section.name.c_str(),
                 section.dataSize, section.version.c_str(), section.type);
    sections.push(JsonValue::object()
                      .set("name", section.name)
                      .set("bytes", section.dataSize)
                      .set("version", section.version)
                      .set("type", section.type));
  }
  context.report.set("file", path);
  context.report.set("sections", std::move(sections));
  CliFirmwareObserver observer(context, "step");
  PackageSender sender(session.channel(), observer);
  if (sender.start(path, false)) {
    while (sender.tick() == PackageSender::Tick::kContinue) {
      context.clock.sleepMs(kPackageTimerIntervalMs);
    }
  }
  observer.endLine();
  if (!observer.succeeded()) {
    // After a failed package transfer, the port is closed through the printer library directly.
    session.printers().TsplClosePort();
    return updateFailed(session, context, *observer.failure());
  }
  context.report.set("steps", sender.stepCount());
  ReportTransferFigures(context, started, sender.package().bytes.size());
  std::fprintf(context.out, "sent the package (%zu bytes, %zu sections, %u steps); the printer accepted it\n",
               sender.package().bytes.size(), sender.package().sections.size(), sender.stepCount());
  return kExitOk;
}

int switchMode(DfuModeCommand command, ProtocolSession& session, VornctlContext& context) {
  PrinterLib& printers = session.printers();
  // The mode switch does not use the session channel. It opens the port itself through the printer
  // library and stores the result as the session's last port error.
  const int opened = printers.TsplOpenPort(session.selected().CurPortString);
  session.selected().LastPortError = opened;
  if (!PortOpened(opened)) {
    return session.fail("opening the port", opened);
  }
  context.report.set("mode_command", command == DfuModeCommand::kBytes ? "1D 75 55 AA" : "ZZZDFUMODE");
  const int written = WriteDfuModeCommand(printers, command);
  // The port is closed before the write result is checked, so it is closed on both outcomes.
  printers.TsplClosePort();
  if (written != kPrtOk) {
    return session.fail("writing the update-mode command", written);
  }
  std::fprintf(context.out, "switched the printer into its update mode\n");
  return kExitOk;
}

}  // namespace

int RunFirmwareCommand(const std::vector<std::string>& words, const std::string& port, VornctlContext& context) {
  const std::string what = words.size() > 1 ? words[1] : "";
  // Only ota and package take FILE as words[2]. Their options then start at index 3; for mode they
  // start at index 2.
  const bool withFile = what == "ota" || what == "package";
  if (!withFile && what != "mode") {
    return usageError(context, "firmware needs 'ota FILE', 'package FILE' or 'mode'");
  }
  if (withFile && words.size() < 3) {
    return usageError(context, "firmware " + what + " needs a FILE");
  }
  const std::size_t firstOption = withFile ? 3 : 2;
  bool enterOta = false;
  bool bytes = false;
  // Each option belongs to one subcommand: --enter-ota only after ota and --bytes only after mode.
  // package takes none, and any other word is a usage error.
  for (std::size_t i = firstOption; i < words.size(); ++i) {
    if (what == "ota" && words[i] == "--enter-ota") {
      enterOta = true;
    } else if (what == "mode" && words[i] == "--bytes") {
      bytes = true;
    } else {
      return usageError(context, "firmware " + what + ": cannot use '" + words[i] + "'");
    }
  }
  ProtocolSession session(port, context);
  // A session that failed to be created is reported through fail with its own result, not through
  // openFailure.
  if (session.created() != kPrtOk) {
    return session.fail("creating the printer object", session.created());
  }
  if (what == "ota") {
    return sendImage(words[2], enterOta ? OtaModeSwitch::kEnterOtaCommand : OtaModeSwitch::kModeBytes, session,
                     context);
  }
  if (what == "package") {
    return sendPackage(words[2], session, context);
  }
  return switchMode(bytes ? DfuModeCommand::kBytes : DfuModeCommand::kText, session, context);
}

}  // namespace vorn::cli
