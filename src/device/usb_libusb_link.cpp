/*
 * Drives a USB printer through libusb. Every interface setting of every attached device becomes a
 * candidate, one is chosen as the printer interface, and its device is opened and wrapped in a
 * link that claims, transfers and clears halts. Transfers are submitted asynchronously and waited
 * for in short event-handling slices, with the clock kept alive between them. Each link owns its
 * libusb session and device handle. The handle member is declared after the session, so it is
 * closed before the session exits. Both libusb error codes and transfer statuses are translated
 * into UsbStatus, with a text reason for failures.
 */
#include "device/usb_libusb_link.h"

#include <libusb.h>

#include <sys/time.h>

#include <algorithm>
#include <vector>

#include "device/port_wait.h"
#include "device/usb_devices.h"
#include "device/usb_ids.h"

namespace vorn {

namespace {

// Only the codes the transport treats differently get their own status; every other libusb error
// becomes kFailed.
UsbStatus statusOf(int libusbError) {
  switch (libusbError) {
    case LIBUSB_SUCCESS:
      return UsbStatus::kOk;
    case LIBUSB_ERROR_TIMEOUT:
      return UsbStatus::kTimeout;
    case LIBUSB_ERROR_BUSY:
      return UsbStatus::kBusy;
    case LIBUSB_ERROR_PIPE:
      return UsbStatus::kStall;
    case LIBUSB_ERROR_NO_DEVICE:
      return UsbStatus::kNoDevice;
    case LIBUSB_ERROR_ACCESS:
      return UsbStatus::kAccess;
    case LIBUSB_ERROR_NOT_FOUND:
      return UsbStatus::kNotFound;
    default:
      return UsbStatus::kFailed;
  }
}

// A negative count is clamped to 0. The reason is libusb's own text, and it stays empty on
// success.
UsbResult resultOf(int libusbError, int transferred = 0) {
  return {statusOf(libusbError), static_cast<std::size_t>(std::max(transferred, 0)),
          libusbError == LIBUSB_SUCCESS ? std::string() : std::string(libusb_strerror(libusbError))};
}

// Overflow, cancellation and all other statuses become kFailed; reasonOfTransfer still tells them
// apart in the text.
UsbStatus statusOfTransfer(libusb_transfer_status status) {
  switch (status) {
    case LIBUSB_TRANSFER_COMPLETED:
      return UsbStatus::kOk;
    case LIBUSB_TRANSFER_TIMED_OUT:
      return UsbStatus::kTimeout;
    case LIBUSB_TRANSFER_STALL:
      return UsbStatus::kStall;
    case LIBUSB_TRANSFER_NO_DEVICE:
      return UsbStatus::kNoDevice;
    default:
      return UsbStatus::kFailed;
  }
}

// These are transfer statuses, not libusb error codes, so libusb_strerror cannot name them; the
// texts are given here instead.
const char* reasonOfTransfer(libusb_transfer_status status) {
  switch (status) {
    case LIBUSB_TRANSFER_COMPLETED:
      return "";
    case LIBUSB_TRANSFER_TIMED_OUT:
      return "Operation timed out";
    case LIBUSB_TRANSFER_STALL:
      return "Pipe error";
    case LIBUSB_TRANSFER_NO_DEVICE:
      return "No such device (it may have been disconnected)";
    case LIBUSB_TRANSFER_OVERFLOW:
      return "Overflow";
    case LIBUSB_TRANSFER_CANCELLED:
      return "Transfer cancelled";
    default:
      return "Input/Output Error";
  }
}

struct TransferFree {
  void operator()(libusb_transfer* transfer) const { libusb_free_transfer(transfer); }
};

// The completion callback sets the int whose address was passed as user_data, which ends the wait
// loops in BulkTransfer.
void LIBUSB_CALL markCompleted(libusb_transfer* transfer) { *static_cast<int*>(transfer->user_data) = 1; }

// One bulk transfer with its own time limit, waited for in short slices with
// the clock kept alive between them, so a window stays painted while the
// printer takes or gives its bytes. libusb's blocking call waits the same way
// inside, but without giving the window a turn.
UsbResult BulkTransfer(libusb_context* context, libusb_device_handle* handle, std::uint8_t endpoint, std::uint8_t* data,
                       std::size_t length, unsigned timeoutMs, Clock& clock) {
  // Zero isochronous packets, because this is a bulk transfer. The owner frees the transfer on
  // every return path.
  std::unique_ptr<libusb_transfer, TransferFree> transfer(libusb_alloc_transfer(0));
  if (!transfer) {
    return resultOf(LIBUSB_ERROR_NO_MEM);
  }
  // The callback writes this stack variable, so the function must not return while the transfer is
  // still in flight.
  int completed = 0;
  libusb_fill_bulk_transfer(transfer.get(), handle, endpoint, data, static_cast<int>(length), markCompleted, &completed,
                            timeoutMs);
  const int submitted = libusb_submit_transfer(transfer.get());
  if (submitted != LIBUSB_SUCCESS) {
    return resultOf(submitted);
  }
  // Each slice handles events for at most kPortWaitSliceMs. libusb enforces timeoutMs itself and
  // completes the transfer as timed out, so this loop keeps no deadline of its own.
  while (completed == 0) {
    timeval slice{0, kPortWaitSliceMs * 1000};
    const int handled = libusb_handle_events_timeout_completed(context, &slice, &completed);
    // An interrupted wait just loops again; any other error cancels the transfer and then waits,
    // with no limit, for the callback.
    if (handled != LIBUSB_SUCCESS && handled != LIBUSB_ERROR_INTERRUPTED) {
      // The transfer still owns `data` until libusb reports it finished.
      libusb_cancel_transfer(transfer.get());
      while (completed == 0) {
        libusb_handle_events_completed(context, &completed);
      }
      break;
    }
    // Runs after every slice, whether or not the transfer finished within it.
    clock.keepAlive();
  }
  // actual_length counts the bytes moved even on a timeout or stall, which lets the write path
  // carry on with a partly sent chunk.
  const libusb_transfer_status status = transfer->status;
  return {statusOfTransfer(status), static_cast<std::size_t>(std::max(transfer->actual_length, 0)),
          reasonOfTransfer(status)};
}

// Every interface setting of every device, for ChoosePrinterInterface.
std::vector<UsbInterfaceCandidate> candidatesOf(const UsbDeviceList& list) {
  std::vector<UsbInterfaceCandidate> candidates;
  const auto devices = list.devices();
  for (std::size_t index = 0; index < devices.size(); ++index) {
    libusb_device_descriptor descriptor{};
    const UsbConfig config = UsbConfigOf(devices[index]);
    // A skipped device still advances index, so candidate.device stays a position in
    // list.devices().
    if (!config || libusb_get_device_descriptor(devices[index], &descriptor) != LIBUSB_SUCCESS) {
      continue;
    }
    for (int i = 0; i < config->bNumInterfaces; ++i) {
      const libusb_interface& interface = config->interface[i];
      for (int alt = 0; alt < interface.num_altsetting; ++alt) {
        const libusb_interface_descriptor& setting = interface.altsetting[alt];
        // Both endpoints start empty; the loop below fills them.
        UsbInterfaceCandidate candidate{index,
                                        descriptor.idVendor,
                                        setting.bInterfaceNumber,
                                        setting.bAlternateSetting,
                                        setting.bInterfaceClass,
                                        std::nullopt,
                                        std::nullopt};
        for (int e = 0; e < setting.bNumEndpoints; ++e) {
          const libusb_endpoint_descriptor& endpoint = setting.endpoint[e];
          // Only bulk endpoints count; interrupt and isochronous ones are ignored.
          if ((endpoint.bmAttributes & LIBUSB_TRANSFER_TYPE_MASK) != LIBUSB_TRANSFER_TYPE_BULK) {
            continue;
          }
          // The direction bit of the address picks the slot, and the first bulk endpoint in each
          // direction wins. For example, 0x01 then 0x81 give bulkOut 0x01 and bulkIn 0x81.
          auto& slot = (endpoint.bEndpointAddress & LIBUSB_ENDPOINT_IN) != 0 ? candidate.bulkIn : candidate.bulkOut;
          if (!slot) {
            slot = endpoint.bEndpointAddress;
          }
        }
        candidates.push_back(candidate);
      }
    }
  }
  return candidates;
}

struct HandleClose {
  void operator()(libusb_device_handle* handle) const { libusb_close(handle); }
};

// The chosen interface of an opened device. Holds its libusb session, so the
// handle stays valid as long as the link.
class LibusbBulkLink : public UsbBulkLink {
 public:
  LibusbBulkLink(UsbContext context, libusb_device_handle* handle, const UsbInterfaceCandidate& choice,
                 std::size_t packetSize, Clock& clock)
      : context_(std::move(context)), handle_(handle), choice_(choice), packetSize_(packetSize), clock_(clock) {}

  UsbResult claim() override {
    // An alternate setting other than 0 is selected after the claim. If that fails, the claim is
    // undone, so a failed claim() leaves nothing claimed.
    int result = libusb_claim_interface(handle_.get(), choice_.interfaceNumber);
    if (result == LIBUSB_SUCCESS && choice_.altSetting != 0) {
      result = libusb_set_interface_alt_setting(handle_.get(), choice_.interfaceNumber, choice_.altSetting);
      if (result != LIBUSB_SUCCESS) {
        libusb_release_interface(handle_.get(), choice_.interfaceNumber);
      }
    }
    return resultOf(result);
  }

  void release() override { libusb_release_interface(handle_.get(), choice_.interfaceNumber); }

  // Needs bulkOut, which ChoosePrinterInterface guarantees for any chosen candidate.
  UsbResult send(std::span<const std::uint8_t> bytes, unsigned timeoutMs) override {
    // libusb takes a non-const buffer for both directions; an OUT transfer only reads it.
    return BulkTransfer(context_.get(), handle_.get(), *choice_.bulkOut, const_cast<std::uint8_t*>(bytes.data()),
                        bytes.size(), timeoutMs, clock_);
  }

  // Needs bulkIn; callers check canAnswer() first, as UsbTransport::read does.
  UsbResult receive(std::span<std::uint8_t> buffer, unsigned timeoutMs) override {
    return BulkTransfer(context_.get(), handle_.get(), *choice_.bulkIn, buffer.data(), buffer.size(), timeoutMs,
                        clock_);
  }

  void clearReceiveHalt() override { libusb_clear_halt(handle_.get(), *choice_.bulkIn); }
  void clearSendHalt() override { libusb_clear_halt(handle_.get(), *choice_.bulkOut); }
  // A link without a bulk IN endpoint can only send.
  bool canAnswer() const override { return choice_.bulkIn.has_value(); }
  std::size_t receivePacketSize() const override { return packetSize_; }

 private:
  UsbContext context_;
  std::unique_ptr<libusb_device_handle, HandleClose> handle_;
  UsbInterfaceCandidate choice_;
  std::size_t packetSize_;
  Clock& clock_;
};

}  // namespace

// Makes three passes: a usable Vorn setting, else any usable setting, then the first usable
// setting of that same device and interface that has bulk IN. For example, [0: other vendor, OUT
// only; 1: Vorn interface 0, OUT only; 2: Vorn interface 0, OUT and IN] gives first 1, answering
// 2, and returns 2.
std::optional<std::size_t> ChoosePrinterInterface(std::span<const UsbInterfaceCandidate> candidates) {
  const auto usable = [](const UsbInterfaceCandidate& candidate) {
    return candidate.interfaceClass == kUsbPrinterClass && candidate.bulkOut.has_value();
  };
  auto first = std::find_if(candidates.begin(), candidates.end(), [&](const UsbInterfaceCandidate& candidate) {
    return usable(candidate) && candidate.vendorId == kVornUsbVendorId;
  });
  if (first == candidates.end()) {
    first = std::find_if(candidates.begin(), candidates.end(), usable);
  }
  if (first == candidates.end()) {
    return std::nullopt;
  }
  const auto answering =
      std::find_if(candidates.begin(), candidates.end(), [&](const UsbInterfaceCandidate& candidate) {
        return usable(candidate) && candidate.device == first->device &&
               candidate.interfaceNumber == first->interfaceNumber && candidate.bulkIn.has_value();
      });
  // The position of the answering setting when there is one, else that of the first usable
  // setting.
  return static_cast<std::size_t>((answering != candidates.end() ? answering : first) - candidates.begin());
}

// Each failing step returns the opening with failure set and no link. On success, the context is
// moved into the link; the list is freed on return either way.
UsbOpening LibusbLinkOpener::openPrinter() {
  UsbOpening opening;
  int error = 0;
  UsbContext context = OpenUsbContext(error);
  if (!context) {
    // libusb_strerror names the error code that libusb_init returned.
    opening.failure = {UsbStatus::kUnavailable, 0, libusb_strerror(error)};
    return opening;
  }
  const UsbDeviceList list(context.get());
  const auto candidates = candidatesOf(list);
  const auto chosen = ChoosePrinterInterface(candidates);
  if (!chosen) {
    // No reason text; the transport words this case itself.
    opening.failure = {UsbStatus::kNoPrinter, 0, {}};
    return opening;
  }
  const UsbInterfaceCandidate& choice = candidates[*chosen];
  // choice.device indexes the same list that candidatesOf walked, so it names the chosen device.
  libusb_device* device = list.devices()[choice.device];
  libusb_device_descriptor descriptor{};
  libusb_get_device_descriptor(device, &descriptor);
  const int bus = libusb_get_bus_number(device);
  const int address = libusb_get_device_address(device);
  // The name and device path are filled in before opening, so that the texts for open failures can
  // name the device. For example, bus 3, address 12 gives /dev/bus/usb/003/012.
  opening.name = "USB printer " + UsbIdentityText(descriptor.idVendor, descriptor.idProduct) + " (bus " +
                 std::to_string(bus) + ", address " + std::to_string(address) + ")";
  opening.devicePath = UsbDevicePath(bus, address);

  libusb_device_handle* handle = nullptr;
  const int result = libusb_open(device, &handle);
  if (result != LIBUSB_SUCCESS) {
    opening.failure = resultOf(result);
    return opening;
  }
  // libusb detaches the kernel driver when the interface is claimed and reattaches it when it is
  // released.
  libusb_set_auto_detach_kernel_driver(handle, 1);
  // Only the IN endpoint's packet size is kept, because receive() needs whole packets. Without a
  // bulk IN endpoint it is 0 and falls to the default below.
  const int packetSize = choice.bulkIn ? libusb_get_max_packet_size(device, *choice.bulkIn) : 0;
  // A full-speed bulk packet when the descriptor cannot tell.
  const std::size_t inPacketSize = packetSize > 0 ? static_cast<std::size_t>(packetSize) : 64;
  // The opened handle keeps its own reference on the device, so the list may be freed after this.
  opening.link = std::make_unique<LibusbBulkLink>(std::move(context), handle, choice, inPacketSize, clock_);
  return opening;
}

}  // namespace vorn
