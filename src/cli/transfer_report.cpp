#include "cli/transfer_report.h"

#include <cstdio>

#include "transfer/announcement.h"

namespace vorn::cli {

namespace {

const char* reasonOf(const TransferFailure& failure) {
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

CliObserver::CliObserver(VornctlContext& context) : line_(context.out, "frame") {}

bool AnnouncementAnswered(ProtocolSession& session, VornctlContext& context) {
  int result = kPrtOk;
  const bool ready = AwaitAnnouncementOk(session.printers(), context.clock, result);
  session.selected().LastPortError = result;
  return ready;
}

int TransferFailed(ProtocolSession& session, VornctlContext& context, const TransferFailure& failure) {
  std::fprintf(context.err, "vornctl: %s: sending frame %u failed: %s (%s)\n", session.selected().CurPortString.c_str(),
               failure.frame, reasonOf(failure), CliCommonText(failure.textKey).c_str());
  return kExitPrinterError;
}

}  // namespace vorn::cli
