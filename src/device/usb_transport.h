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
#include "device/usb_devices.h"

struct libusb_device_handle;

namespace vorn {

// One interface setting of an attached device, as the choice of the printer
// interface sees it.
struct UsbInterfaceCandidate {
  std::size_t device = 0;  // the device's position in the enumeration
  std::uint16_t vendorId = 0;
  int interfaceNumber = 0;
  int altSetting = 0;
  int interfaceClass = 0;
  std::optional<std::uint8_t> bulkOut;  // endpoint addresses
  std::optional<std::uint8_t> bulkIn;
};

// The interface setting "USB" opens, as a position in `candidates` (given in
// enumeration order): the first printer-class interface that can take data
// (has a bulk OUT endpoint), on a Vorn device when one is attached, else on
// the first device; of that interface's settings, the first that can also
// answer (has a bulk IN endpoint), else its first. Nothing when no interface
// qualifies.
std::optional<std::size_t> ChoosePrinterInterface(std::span<const UsbInterfaceCandidate> candidates);

struct UsbHandleClose {
  void operator()(libusb_device_handle* handle) const;
};

// The USB printer ("USB") through libusb: the interface ChoosePrinterInterface
// picks, claimed while open. The kernel's printer driver (usblp) lets go of the
// interface while it is claimed and takes it back on close. Writes go to the
// bulk OUT endpoint, reads come from the bulk IN endpoint; a printer without
// one reads 0 bytes.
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
  explicit UsbTransport(Clock& clock);
  ~UsbTransport() override;
  UsbTransport(const UsbTransport&) = delete;
  UsbTransport& operator=(const UsbTransport&) = delete;

  int open() override;
  void close() override;
  int write(std::span<const std::uint8_t> bytes, std::size_t& sent) override;
  int read(std::span<std::uint8_t> buffer, std::size_t& received, const ReadTiming& timing,
           std::optional<std::uint8_t> endByte) override;
  std::string lastError() const override { return lastError_; }

 private:
  int fail(int result, const std::string& what);
  // Finds, opens and claims the printer interface; open() cleans up after a failure.
  int openPrinter();
  int openFailure(int libusbError, const std::string& devicePath);
  int claim(int interfaceNumber);

  Clock& clock_;
  UsbContext context_;
  std::unique_ptr<libusb_device_handle, UsbHandleClose> handle_;
  int claimed_ = -1;  // the claimed interface number
  std::uint8_t out_ = 0;
  std::optional<std::uint8_t> in_;
  std::size_t inPacketSize_ = 0;
  std::string name_ = "USB";           // the device, as the texts name it
  std::vector<std::uint8_t> pending_;  // bytes that came beyond a read's buffer, for the next read
  std::string lastError_;
};

}  // namespace vorn
