#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace vorn {

// What a USB request came to, in the terms the transport decides on.
enum class UsbStatus {
  kOk,
  kTimeout,      // the time ran out (some bytes may have moved)
  kBusy,         // another program or driver holds the interface
  kStall,        // the endpoint stalled
  kNoDevice,     // the device went away
  kAccess,       // the device node may not be opened
  kNotFound,     // the device or interface vanished while being opened
  kNoPrinter,    // no printer interface is attached
  kUnavailable,  // USB cannot be used on this machine
  kFailed,       // anything else
};

struct [[nodiscard]] UsbResult {
  UsbStatus status = UsbStatus::kOk;
  std::size_t transferred = 0;  // bytes moved, also when the request failed part-way
  std::string reason;           // the library's words for a failure
};

// The printer interface of one opened USB device: its bulk OUT endpoint and,
// when the printer can answer, its bulk IN endpoint. The program's link talks
// to libusb; tests give a scripted one.
class UsbBulkLink {
 public:
  virtual ~UsbBulkLink() = default;
  // Claims the interface (with its setting) for this program.
  virtual UsbResult claim() = 0;
  // Lets go of a claimed interface; the kernel's printer driver gets it back.
  virtual void release() = 0;
  virtual UsbResult send(std::span<const std::uint8_t> bytes, unsigned timeoutMs) = 0;
  // Whole packets only: `buffer` is a multiple of receivePacketSize().
  virtual UsbResult receive(std::span<std::uint8_t> buffer, unsigned timeoutMs) = 0;
  // A stalled endpoint stays stalled until cleared, also for the next
  // program that opens the printer.
  virtual void clearReceiveHalt() = 0;
  virtual void clearSendHalt() = 0;
  [[nodiscard]] virtual bool canAnswer() const = 0;
  virtual std::size_t receivePacketSize() const = 0;
};

// The outcome of finding and opening the USB printer.
struct UsbOpening {
  std::unique_ptr<UsbBulkLink> link;  // nothing when the opening failed
  std::string name = "USB";           // the device, as the texts name it
  std::string devicePath;             // the device node, for the permission advice
  UsbResult failure;                  // why there is no link
};

// Finds the USB printer and opens it, unclaimed.
class UsbLinkOpener {
 public:
  virtual ~UsbLinkOpener() = default;
  virtual UsbOpening openPrinter() = 0;
};

}  // namespace vorn
