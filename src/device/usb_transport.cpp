/*
 * Implements Transport over a UsbBulkLink from the opener: open() finds and claims the printer,
 * write() sends in chunks, and read() collects answers in whole USB packets. The state shared
 * between calls is the link, whether it is claimed, the device name that starts every error text,
 * and pending_. pending_ holds bytes that arrived beyond what the last read's buffer could take.
 * close() drops all of this state. Each USB status maps to a PrinterResult code with a text for
 * the operator, and a stalled endpoint is cleared before its failure is reported.
 */
#include "device/usb_transport.h"

#include <algorithm>
#include <chrono>

#include "device/port_deadline.h"
#include "device/result_codes.h"

namespace vorn {

UsbTransport::UsbTransport(Clock& clock, std::unique_ptr<UsbLinkOpener> opener)
    : clock_(clock), opener_(std::move(opener)) {}

// Releases a still-claimed interface, so the kernel driver gets it back when the transport is
// destroyed.
UsbTransport::~UsbTransport() { close(); }

int UsbTransport::fail(int result, const std::string& what) {
  // name_ comes from the most recent open(); the message follows it after a colon.
  lastError_ = name_ + ": " + what;
  return result;
}

int UsbTransport::open() {
  // Drops any earlier link and clears the old error, so lastError() describes only this attempt.
  close();
  lastError_.clear();
  UsbOpening opening = opener_->openPrinter();
  // Taken even when opening failed, because the opener fills in the name before it tries to open.
  name_ = opening.name;
  if (!opening.link) {
    return openFailure(opening.failure, opening.devicePath);
  }
  link_ = std::move(opening.link);
  const UsbResult claimed = claim();
  if (claimed.status != UsbStatus::kOk) {
    const int result = openFailure(claimed, opening.devicePath);
    // Drops the unclaimed link, so later reads and writes report the port as not open.
    close();
    return result;
  }
  return kPrtOk;
}

int UsbTransport::openFailure(const UsbResult& failure, const std::string& devicePath) {
  // kNoDevice and kNotFound share one message; every other unlisted status, such as kStall or
  // kTimeout, becomes a generic I/O error with libusb's text.
  switch (failure.status) {
    case UsbStatus::kUnavailable:
      return fail(kPrtPortNotFound, "no USB printer found (USB cannot be used here: " + failure.reason + ")");
    case UsbStatus::kNoPrinter:
      return fail(kPrtPortNotFound, "no USB printer found; check the cable and that the printer is switched on");
    case UsbStatus::kAccess:
      return fail(
          kPrtPermissionDenied,
          "permission denied on " + devicePath +
              "; install the udev rule 60-vorn-printers.rules (the package puts it into /usr/lib/udev/rules.d/; "
              "from a build, copy packaging/60-vorn-printers.rules into /etc/udev/rules.d/), "
              "re-plug the printer and make sure the user is in the group lp "
              "(sudo usermod -aG lp $USER, then log in again)");
    case UsbStatus::kBusy:
      return fail(kPrtPortBusy,
                  "the printer is in use by another program (a print queue, for example); "
                  "close it and try again");
    case UsbStatus::kNoDevice:
    case UsbStatus::kNotFound:
      return fail(kPrtPortNotFound, "the printer went away while it was being opened; check the cable");
    default:
      return fail(kPrtIoError, "cannot open the printer: " + failure.reason);
  }
}

UsbResult UsbTransport::claim() {
  // Starts as kBusy so the loop runs at least once. It retries only while the interface is busy,
  // sleeping kClaimRetryMs between tries, and at most kClaimTries times.
  UsbResult result{UsbStatus::kBusy, 0, {}};
  for (int attempt = 0; attempt < kClaimTries && result.status == UsbStatus::kBusy; ++attempt) {
    if (attempt > 0) {
      clock_.sleepMs(kClaimRetryMs);
    }
    result = link_->claim();
  }
  // claimed_ decides whether close() calls release().
  claimed_ = result.status == UsbStatus::kOk;
  return result;
}

void UsbTransport::close() {
  if (link_ && claimed_) {
    link_->release();
  }
  claimed_ = false;
  link_.reset();
  // Unread bytes from the old link must not appear in a read after reopening.
  pending_.clear();
}

int UsbTransport::write(std::span<const std::uint8_t> bytes, std::size_t& sent) {
  sent = 0;
  lastError_.clear();
  if (!link_) {
    return fail(kPrtNotOpen, "the port is not open");
  }
  while (sent < bytes.size()) {
    // Each chunk gets its own stall timeout, so a long job is limited by how long the printer
    // pauses, not by its total length.
    const std::size_t chunk = std::min(kWriteChunkBytes, bytes.size() - sent);
    const UsbResult result = link_->send(bytes.subspan(sent, chunk), kPortWriteStallTimeoutMs);
    // Clamped to the chunk, so a link that reports more than it was given cannot push sent past
    // the data.
    sent += std::min(result.transferred, chunk);
    // A printer that took part of a chunk before the time ran out is slow,
    // not stuck: the rest goes in the next transfer.
    if (result.status == UsbStatus::kOk || (result.status == UsbStatus::kTimeout && result.transferred > 0)) {
      continue;
    }
    // For example, a failure after 1024 of 3000 bytes reads "... after 1024 of 3000 bytes".
    const std::string progress = " after " + std::to_string(sent) + " of " + std::to_string(bytes.size()) + " bytes";
    if (result.status == UsbStatus::kStall) {
      // Left stalled, the endpoint would refuse every later write, this
      // program's and the next one's, until the printer is plugged in again.
      link_->clearSendHalt();
    }
    // A stall falls under default and is reported as an I/O error with libusb's reason.
    switch (result.status) {
      case UsbStatus::kTimeout:
        return fail(kPrtTimeout, "the printer stopped taking data" + progress);
      case UsbStatus::kNoDevice:
        return fail(kPrtDisconnected, "the printer was disconnected" + progress);
      default:
        return fail(kPrtIoError, "sending failed" + progress + ": " + result.reason);
    }
  }
  return kPrtOk;
}

int UsbTransport::read(std::span<std::uint8_t> buffer, std::size_t& received, const ReadTiming& timing,
                       std::optional<std::uint8_t> endByte) {
  received = 0;
  lastError_.clear();
  if (!link_) {
    return fail(kPrtNotOpen, "the port is not open");
  }
  const auto holdsEndByte = [&](std::span<const std::uint8_t> part) {
    return endByte && std::find(part.begin(), part.end(), *endByte) != part.end();
  };
  // Bytes left over from the previous read are served first. When they hold the end byte or fill
  // the buffer, no transfer is made; without a bulk IN endpoint, only these bytes are returned.
  received = std::min(pending_.size(), buffer.size());
  std::copy_n(pending_.begin(), received, buffer.begin());
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(received));
  if (!link_->canAnswer() || holdsEndByte(buffer.first(received))) {
    return kPrtOk;
  }

  const std::size_t packetSize = link_->receivePacketSize();
  // The first-byte deadline is fixed once. After the first byte, each wait is the quiet gap, so a
  // steady stream keeps the read going until the buffer fills.
  const auto firstByteDeadline = PortClock::now() + std::chrono::milliseconds(timing.timeoutMs);
  std::vector<std::uint8_t> packets;
  while (received < buffer.size()) {
    const int waitMs = received == 0 ? MillisecondsUntil(firstByteDeadline) : timing.quietGapMs;
    if (waitMs <= 0) {
      break;
    }
    // Whole packets, so that a printer sending more than the buffer holds
    // does not overflow the transfer; the surplus waits in pending_.
    const std::size_t wanted = buffer.size() - received;
    // Rounds up to whole packets: with 64-byte packets, 10 wanted bytes ask for 64, and up to 54
    // surplus bytes go to pending_.
    packets.resize((wanted + packetSize - 1) / packetSize * packetSize);
    const UsbResult result = link_->receive(packets, static_cast<unsigned>(waitMs));
    const std::size_t arrived = std::min(result.transferred, packets.size());
    const std::size_t taken = std::min(arrived, wanted);
    std::copy_n(packets.begin(), taken, buffer.begin() + static_cast<std::ptrdiff_t>(received));
    // Replaces rather than appends: the loop only runs once pending_ has been fully copied out,
    // and any surplus means the buffer is now full.
    pending_.assign(packets.begin() + static_cast<std::ptrdiff_t>(taken),
                    packets.begin() + static_cast<std::ptrdiff_t>(arrived));
    received += taken;
    // Nothing arriving before the limit ends the read normally: either no first byte came by the
    // deadline, or the quiet gap passed.
    if (result.status == UsbStatus::kTimeout && arrived == 0) {
      break;
    }
    if (result.status == UsbStatus::kNoDevice) {
      // received still counts the bytes copied before the failure.
      return fail(kPrtDisconnected, "the printer was disconnected while answering");
    }
    if (result.status == UsbStatus::kStall) {
      // A stalled endpoint stays stalled until cleared; the next read should work.
      link_->clearReceiveHalt();
      return fail(kPrtIoError, "receiving failed: " + result.reason);
    }
    if (result.status != UsbStatus::kOk && result.status != UsbStatus::kTimeout) {
      return fail(kPrtIoError, "receiving failed: " + result.reason);
    }
    // Only the newly copied bytes are searched; earlier ones were already checked.
    if (holdsEndByte(buffer.subspan(received - taken, taken))) {
      break;
    }
  }
  // Silence also returns kPrtOk, with received at 0.
  return kPrtOk;
}

}  // namespace vorn
