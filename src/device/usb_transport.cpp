#include "device/usb_transport.h"

#include <libusb.h>

#include <algorithm>
#include <chrono>

#include "device/result_codes.h"
#include "device/usb_ids.h"

namespace vorn {

namespace {

using SteadyClock = std::chrono::steady_clock;

const char* kNoPrinter = "no USB printer found";

int millisecondsUntil(SteadyClock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
  return static_cast<int>(std::max<long long>(left, 0));
}

std::string reasonOf(int libusbError) { return libusb_strerror(libusbError); }

// Every interface setting of every device, for ChoosePrinterInterface.
std::vector<UsbInterfaceCandidate> candidatesOf(const UsbDeviceList& list) {
  std::vector<UsbInterfaceCandidate> candidates;
  const auto devices = list.devices();
  for (std::size_t index = 0; index < devices.size(); ++index) {
    libusb_device_descriptor descriptor{};
    const UsbConfig config = UsbConfigOf(devices[index]);
    if (!config || libusb_get_device_descriptor(devices[index], &descriptor) != LIBUSB_SUCCESS) {
      continue;
    }
    for (int i = 0; i < config->bNumInterfaces; ++i) {
      const libusb_interface& interface = config->interface[i];
      for (int alt = 0; alt < interface.num_altsetting; ++alt) {
        const libusb_interface_descriptor& setting = interface.altsetting[alt];
        UsbInterfaceCandidate candidate{index,
                                        descriptor.idVendor,
                                        setting.bInterfaceNumber,
                                        setting.bAlternateSetting,
                                        setting.bInterfaceClass,
                                        std::nullopt,
                                        std::nullopt};
        for (int e = 0; e < setting.bNumEndpoints; ++e) {
          const libusb_endpoint_descriptor& endpoint = setting.endpoint[e];
          if ((endpoint.bmAttributes & LIBUSB_TRANSFER_TYPE_MASK) != LIBUSB_TRANSFER_TYPE_BULK) {
            continue;
          }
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

}  // namespace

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
  return static_cast<std::size_t>((answering != candidates.end() ? answering : first) - candidates.begin());
}

void UsbHandleClose::operator()(libusb_device_handle* handle) const { libusb_close(handle); }

UsbTransport::UsbTransport(Clock& clock) : clock_(clock) {}

UsbTransport::~UsbTransport() { close(); }

int UsbTransport::fail(int result, const std::string& what) {
  lastError_ = name_ + ": " + what;
  return result;
}

int UsbTransport::open() {
  close();
  lastError_.clear();
  name_ = "USB";
  int error = 0;
  context_ = OpenUsbContext(error);
  if (!context_) {
    return fail(kPrtPortNotFound, std::string(kNoPrinter) + " (USB cannot be used here: " + reasonOf(error) + ")");
  }
  const int result = openPrinter();
  if (result != kPrtOk) {
    close();
  }
  return result;
}

int UsbTransport::openPrinter() {
  const UsbDeviceList list(context_.get());
  const auto candidates = candidatesOf(list);
  const auto chosen = ChoosePrinterInterface(candidates);
  if (!chosen) {
    return fail(kPrtPortNotFound, std::string(kNoPrinter) + "; check the cable and that the printer is switched on");
  }
  const UsbInterfaceCandidate& choice = candidates[*chosen];
  libusb_device* device = list.devices()[choice.device];
  libusb_device_descriptor descriptor{};
  libusb_get_device_descriptor(device, &descriptor);
  const int bus = libusb_get_bus_number(device);
  const int address = libusb_get_device_address(device);
  name_ = "USB printer " + UsbIdentityText(descriptor.idVendor, descriptor.idProduct) + " (bus " + std::to_string(bus) +
          ", address " + std::to_string(address) + ")";

  libusb_device_handle* handle = nullptr;
  int result = libusb_open(device, &handle);
  if (result != LIBUSB_SUCCESS) {
    return openFailure(result, UsbDevicePath(bus, address));
  }
  handle_.reset(handle);
  // usblp lets go of the interface while it is claimed here and gets it back
  // on release; where the platform cannot do this the claim tells.
  libusb_set_auto_detach_kernel_driver(handle, 1);
  result = claim(choice.interfaceNumber);
  if (result == LIBUSB_SUCCESS && choice.altSetting != 0) {
    result = libusb_set_interface_alt_setting(handle, choice.interfaceNumber, choice.altSetting);
  }
  if (result != LIBUSB_SUCCESS) {
    return openFailure(result, UsbDevicePath(bus, address));
  }
  out_ = *choice.bulkOut;
  in_ = choice.bulkIn;
  const int packetSize = in_ ? libusb_get_max_packet_size(device, *in_) : 0;
  // A full-speed bulk packet when the descriptor cannot tell.
  inPacketSize_ = packetSize > 0 ? static_cast<std::size_t>(packetSize) : 64;
  return kPrtOk;
}

int UsbTransport::openFailure(int libusbError, const std::string& devicePath) {
  switch (libusbError) {
    case LIBUSB_ERROR_ACCESS:
      return fail(kPrtPermissionDenied,
                  "permission denied on " + devicePath +
                      "; install the udev rule 60-vorn-printers.rules (from packaging/ into /etc/udev/rules.d/), "
                      "re-plug the printer and make sure the user is in the group lp "
                      "(sudo usermod -aG lp $USER, then log in again)");
    case LIBUSB_ERROR_BUSY:
      return fail(kPrtPortBusy,
                  "the printer is in use by another program (a print queue, for example); "
                  "close it and try again");
    case LIBUSB_ERROR_NO_DEVICE:
    case LIBUSB_ERROR_NOT_FOUND:
      return fail(kPrtPortNotFound, "the printer went away while it was being opened; check the cable");
    default:
      return fail(kPrtIoError, "cannot open the printer: " + reasonOf(libusbError));
  }
}

int UsbTransport::claim(int interfaceNumber) {
  int result = LIBUSB_ERROR_BUSY;
  for (int attempt = 0; attempt < kClaimTries && result == LIBUSB_ERROR_BUSY; ++attempt) {
    if (attempt > 0) {
      clock_.sleepMs(kClaimRetryMs);
    }
    result = libusb_claim_interface(handle_.get(), interfaceNumber);
  }
  if (result == LIBUSB_SUCCESS) {
    claimed_ = interfaceNumber;
  }
  return result;
}

void UsbTransport::close() {
  if (handle_ && claimed_ >= 0) {
    libusb_release_interface(handle_.get(), claimed_);
  }
  claimed_ = -1;
  handle_.reset();
  context_.reset();
  in_.reset();
  pending_.clear();
}

int UsbTransport::write(std::span<const std::uint8_t> bytes, std::size_t& sent) {
  sent = 0;
  lastError_.clear();
  if (!handle_) {
    return fail(kPrtNotOpen, "the port is not open");
  }
  while (sent < bytes.size()) {
    const std::size_t chunk = std::min(kWriteChunkBytes, bytes.size() - sent);
    int transferred = 0;
    // libusb takes a non-const buffer for both directions; an OUT transfer only reads it.
    const int result = libusb_bulk_transfer(handle_.get(), out_, const_cast<std::uint8_t*>(bytes.data() + sent),
                                            static_cast<int>(chunk), &transferred, kPortWriteStallTimeoutMs);
    sent += static_cast<std::size_t>(std::max(transferred, 0));
    if (result == LIBUSB_SUCCESS || (result == LIBUSB_ERROR_TIMEOUT && transferred > 0)) {
      continue;
    }
    const std::string progress = " after " + std::to_string(sent) + " of " + std::to_string(bytes.size()) + " bytes";
    switch (result) {
      case LIBUSB_ERROR_TIMEOUT:
        return fail(kPrtTimeout, "the printer stopped taking data" + progress);
      case LIBUSB_ERROR_NO_DEVICE:
        return fail(kPrtDisconnected, "the printer was disconnected" + progress);
      default:
        return fail(kPrtIoError, "sending failed" + progress + ": " + reasonOf(result));
    }
  }
  return kPrtOk;
}

int UsbTransport::read(std::span<std::uint8_t> buffer, std::size_t& received, const ReadTiming& timing,
                       std::optional<std::uint8_t> endByte) {
  received = 0;
  lastError_.clear();
  if (!handle_) {
    return fail(kPrtNotOpen, "the port is not open");
  }
  const auto holdsEndByte = [&](std::span<const std::uint8_t> part) {
    return endByte && std::find(part.begin(), part.end(), *endByte) != part.end();
  };
  received = std::min(pending_.size(), buffer.size());
  std::copy_n(pending_.begin(), received, buffer.begin());
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(received));
  if (!in_ || holdsEndByte(buffer.first(received))) {
    return kPrtOk;
  }

  const auto firstByteDeadline = SteadyClock::now() + std::chrono::milliseconds(timing.timeoutMs);
  std::vector<std::uint8_t> packets;
  while (received < buffer.size()) {
    const int waitMs = received == 0 ? millisecondsUntil(firstByteDeadline) : timing.quietGapMs;
    if (waitMs <= 0) {
      break;
    }
    // Whole packets, so that a printer sending more than the buffer holds
    // does not overflow the transfer; the surplus waits in pending_.
    const std::size_t wanted = buffer.size() - received;
    packets.resize((wanted + inPacketSize_ - 1) / inPacketSize_ * inPacketSize_);
    int transferred = 0;
    const int result = libusb_bulk_transfer(handle_.get(), *in_, packets.data(), static_cast<int>(packets.size()),
                                            &transferred, static_cast<unsigned>(waitMs));
    const auto arrived = static_cast<std::size_t>(std::max(transferred, 0));
    const std::size_t taken = std::min(arrived, wanted);
    std::copy_n(packets.begin(), taken, buffer.begin() + static_cast<std::ptrdiff_t>(received));
    pending_.assign(packets.begin() + static_cast<std::ptrdiff_t>(taken),
                    packets.begin() + static_cast<std::ptrdiff_t>(arrived));
    received += taken;
    if (result == LIBUSB_ERROR_TIMEOUT && arrived == 0) {
      break;
    }
    if (result == LIBUSB_ERROR_NO_DEVICE) {
      return fail(kPrtDisconnected, "the printer was disconnected while answering");
    }
    if (result != LIBUSB_SUCCESS && result != LIBUSB_ERROR_TIMEOUT) {
      if (result == LIBUSB_ERROR_PIPE) {
        // A stalled endpoint stays stalled until cleared; the next read should work.
        libusb_clear_halt(handle_.get(), *in_);
      }
      return fail(kPrtIoError, "receiving failed: " + reasonOf(result));
    }
    if (holdsEndByte(buffer.subspan(received - taken, taken))) {
      break;
    }
  }
  return kPrtOk;
}

}  // namespace vorn
