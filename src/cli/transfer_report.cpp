/*
 * Reports on file transfers for the command line. CliObserver starts timing at construction and
 * later fills the --json report with bytes, time, rate, frames and any storage capacity. A wait
 * for the printer's answer to an announcement leaves its result as the session's last port error.
 * A failed frame becomes one error line with its reason.
 */
#include "cli/transfer_report.h"

#include <cmath>
#include <cstdio>

#include "transfer/announcement.h"

namespace vorn::cli {

namespace {

const char* reasonOf(const TransferFailure& failure) {
  // A write failure is described by its step alone. Otherwise the acknowledgement fault decides,
  // and kNone falls back to 'unknown'.
  if (failure.step == TransferStep::kWriteFrame) {
    return "the frame could not be written";
  }
  switch (failure.ack) {
    case AckFault::kMissing:
      return "no complete acknowledgement arrived";
    case AckFault::kMismatch:
      return "the acknowledgement names another frame";
    case AckFault::kStatus:
      return "the printer refused the frame";
    case AckFault::kChecksum:
      return "the acknowledgement's checksum does not match";
    case AckFault::kNone:
      break;
  }
  return "unknown";
}

}  // namespace

CliObserver::CliObserver(VornctlContext& context)
    : context_(context), started_(context.clock.now()), line_(context.out, "frame") {}

void ReportTransferFigures(VornctlContext& context, WallTime started, std::size_t bytes) {
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(context.clock.now() - started).count();
  context.report.set("bytes", bytes);
  context.report.set("time_ms", static_cast<long long>(elapsed));
  // Bytes per second, rounded: 5000 bytes in 250 ms gives 20000. When no whole millisecond has
  // passed, the rate is null instead of a division by zero.
  context.report.set("rate_bytes_per_s",
                     elapsed > 0
                         ? JsonValue(std::round(static_cast<double>(bytes) * 1000.0 / static_cast<double>(elapsed)))
                         : JsonValue());
}

void CliObserver::report(std::size_t bytes, std::uint32_t frames) {
  ReportTransferFigures(context_, started_, bytes);
  JsonValue& data = context_.report;
  data.set("frames", frames);
  // Capacity appears only after a recorded success that carries one; otherwise the key is null.
  const std::optional<StorageCapacity> capacity = success_ ? success_->capacity : std::nullopt;
  data.set("capacity", capacity ? JsonValue::object().set("used", capacity->used).set("remaining", capacity->remaining)
                                : JsonValue());
}

bool AnnouncementAnswered(ProtocolSession& session, VornctlContext& context) {
  int result = kPrtOk;
  const bool ready = AwaitAnnouncementOk(session.printers(), context.clock, result);
  // The wait's result is stored as LastPortError, so a later failWithLastError reports it.
  session.selected().LastPortError = result;
  return ready;
}

int TransferFailed(ProtocolSession& session, VornctlContext& context, const TransferFailure& failure) {
  std::fprintf(context.err, "vornctl: %s: sending frame %u failed: %s (%s)\n", session.selected().CurPortString.c_str(),
               failure.frame, reasonOf(failure), CliCommonText(failure.textKey).c_str());
  return kExitPrinterError;
}

}  // namespace vorn::cli
