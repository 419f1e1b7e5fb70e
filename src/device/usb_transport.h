#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/clock.h"
#include "device/transport.h"
#include "device/usb_bulk_link.h"

namespace vorn {

// The USB printer ("USB"): the printer interface the opener finds, claimed
// while open. Writes go to the bulk OUT endpoint in chunks, reads come from the
// bulk IN endpoint in whole packets; a printer without one reads 0 bytes.
class UsbTransport : public Transport {
 public:
  // An interface held by another program is tried this often, this far apart,
  // before the port counts as busy: a print queue or a previous user action
  // may be just letting go of it.
  static constexpr int kClaimTries = 5;
  static constexpr int kClaimRetryMs = 100;
  // Writes go out in transfers of at most this many bytes; a transfer the
  // printer takes nothing of for this long fails the write.
  static constexpr std::size_t kWriteChunkBytes = 16 * 1024;

  // `clock` paces the retries of a busy interface.
  UsbTransport(Clock& clock, std::unique_ptr<UsbLinkOpener> opener);
  ~UsbTransport() override;
  UsbTransport(const UsbTransport&) = delete;
  UsbTransport& operator=(const UsbTransport&) = delete;

  [[nodiscard]] int open() override;
  void close() override;
  [[nodiscard]] int write(std::span<const std::uint8_t> bytes, std::size_t& sent) override;
  [[nodiscard]] int read(std::span<std::uint8_t> buffer, std::size_t& received, const ReadTiming& timing,
                         std::optional<std::uint8_t> endByte) override;
  std::string lastError() const override { return lastError_; }

 private:
  [[nodiscard]] int fail(int result, const std::string& what);
  [[nodiscard]] int openFailure(const UsbResult& failure, const std::string& devicePath);
  UsbResult claim();

  Clock& clock_;
  std::unique_ptr<UsbLinkOpener> opener_;
  std::unique_ptr<UsbBulkLink> link_;
  bool claimed_ = false;
  std::string name_ = "USB";
  std::vector<std::uint8_t> pending_;  // bytes that came beyond a read's buffer, for the next read
  std::string lastError_;
};

}  // namespace vorn
