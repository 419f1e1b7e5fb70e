#pragma once

#include <optional>

#include "cli/progress_line.h"
#include "cli/protocol_session.h"
#include "cli/vornctl.h"
#include "transfer/transfer_observer.h"

namespace vorn::cli {

// Prints a transfer's progress line on a terminal and keeps how it ended.
class CliObserver : public TransferObserver {
 public:
  explicit CliObserver(VornctlContext& context);

  void onProgress(const TransferProgress& progress) override { line_.show(progress); }
  void onFailure(const TransferFailure& failure) override { failure_ = failure; }
  void onSuccess(const TransferSuccess& success) override { success_ = success; }

  // Ends the progress line, when one was shown.
  void endLine() { line_.end(); }
  const std::optional<TransferFailure>& failure() const { return failure_; }
  const std::optional<TransferSuccess>& success() const { return success_; }

  // Puts the figures of a transfer that ended now into the report: "bytes",
  // "frames", "time_ms" since the observer was made, "rate_bytes_per_s" (null
  // when no time passed) and the "capacity" the printer gave at the end (null
  // when it gave none).
  void report(std::size_t bytes, std::uint32_t frames);

 private:
  VornctlContext& context_;
  WallTime started_;
  ProgressLine line_;
  std::optional<TransferFailure> failure_;
  std::optional<TransferSuccess> success_;
};

// Puts "bytes", "time_ms" since `started` and "rate_bytes_per_s" (null when
// no time passed) into the report.
void ReportTransferFigures(VornctlContext& context, WallTime started, std::size_t bytes);

// Reads the printer's "OK" to an announcement.
[[nodiscard]] bool AnnouncementAnswered(ProtocolSession& session, VornctlContext& context);

// "vornctl: PORT: sending frame F failed: REASON (TEXT)"; kExitPrinterError.
[[nodiscard]] int TransferFailed(ProtocolSession& session, VornctlContext& context, const TransferFailure& failure);

}  // namespace vorn::cli
