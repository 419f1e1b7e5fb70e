#pragma once

#include <cstdint>
#include <string>

#include "core/bytes.h"
#include "firmware/firmware_observer.h"
#include "firmware/firmware_progress.h"
#include "firmware/ota_packet.h"
#include "protocol/key_channel.h"

namespace vorn {

// How the packet updater switches the printer into its update mode.
enum class OtaModeSwitch {
  // "do" "enter_ota" on the open port; the printer restarts, so the port is
  // closed and opened again every second until it opens (at most 15 s).
  kEnterOtaCommand,
  // The four bytes 1D 75 55 AA, 4 s for the printer to get ready, and the
  // port opened again.
  kModeBytes,
};

// The packet updater's pacing.
inline constexpr int kOtaTimerIntervalMs = 10;
inline constexpr int kOtaAfterWriteMs = 10;
inline constexpr int kOtaAckReadGapMs = 150;
inline constexpr int kOtaAckReads = 5;
inline constexpr int kOtaLastAckReadGapMs = 500;
inline constexpr int kOtaLastAckReads = 30;
inline constexpr int kOtaReopenGapMs = 1000;
inline constexpr int kOtaReopenLimitMs = 15000;
inline constexpr int kOtaModeBytesWaitMs = 4000;
// The largest image the packet fields can describe (its size is a signed
// 32-bit number).
inline constexpr std::uint64_t kOtaImageLimit = 0x7FFFFFFF;

// The engine of the packet updater (`TfrmDFU_Alder`): it switches the printer
// into its update mode, asks its packet size and sends the image in
// CRC-protected packets, one per tick, each acknowledged before the next.
// Every wait goes through the channel's clock.
//
// A window calls `start` from its download button and then starts its 10 ms
// timer; on each timer event it stops the timer, calls `tick` and starts the
// timer again while `tick` says kContinue. Its button, while it shows the stop
// text, and its close button call `stop`. A command line calls `start` and
// then `tick` until kEnded.
class OtaUpdater {
 public:
  enum class Tick {
    // More packets to send: restart the timer.
    kContinue,
    // Done or failed (the observer has been told) or stopped.
    kEnded,
  };

  OtaUpdater(KeyChannel& channel, FirmwareObserver& observer);

  // Reads the image at `path`, opens the port, switches the printer into its
  // update mode, asks its packet size and opens the port for the packets.
  // False, with the failure told to the observer (or, for a failed open of the
  // size question, shown by the channel too), when any step failed.
  [[nodiscard]] bool start(const std::string& path, OtaModeSwitch modeSwitch);
  // Sends the next packet and waits for its acknowledgement.
  [[nodiscard]] Tick tick();
  // Ends the update, silently, and closes the port.
  void stop();

  // Between a successful start and the end of the update, or after a failure
  // until `stop` (the download button keeps its stop text).
  [[nodiscard]] bool active() const { return active_; }
  [[nodiscard]] bool running() const { return running_; }
  [[nodiscard]] std::uint32_t packetSize() const { return packetSize_; }
  [[nodiscard]] std::uint32_t packetCount() const { return packetCount_; }
  [[nodiscard]] std::uint32_t packetsSent() const { return packetsSent_; }
  [[nodiscard]] std::uint64_t kilobytesTotal() const { return kilobytesTotal_; }
  [[nodiscard]] std::uint64_t kilobytesSent() const { return kilobytesSent_; }

 private:
  [[nodiscard]] bool switchMode(OtaModeSwitch modeSwitch);
  [[nodiscard]] bool reopenAfterRestart();
  [[nodiscard]] bool askPacketSize();
  [[nodiscard]] bool failStart(FirmwareStep step, FirmwareFault fault, int code, const char* textKey);
  Tick fail(FirmwareStep step, FirmwareFault fault, int code, std::uint32_t packet);
  Tick succeed();

  KeyChannel& channel_;
  FirmwareObserver& observer_;
  Bytes image_;
  FirmwareProgressMeter meter_;
  std::uint32_t packetSize_ = 0;
  std::uint32_t packetCount_ = 0;
  std::uint32_t packetsSent_ = 0;
  std::uint64_t offset_ = 0;
  std::uint64_t kilobytesTotal_ = 0;
  std::uint64_t kilobytesSent_ = 0;
  bool active_ = false;
  bool running_ = false;
};

}  // namespace vorn
