/*
 * Emulates the kernel's usbfs device node for one printer, answering each ioctl that umockdev
 * passes to handle() while holding the mutex. OUT transfers go straight into the engine, and the
 * engine's answers are queued in schedule_ with the time they arrived. pump() moves answers that
 * are due into answers_ and then into the IN transfers waiting in reading_. Finished transfers sit
 * in finished_ until the program reaps them, and drop() then releases their references. Fault
 * counters in faults_ are used up one per triggering request, and a pulled cable refuses every
 * request except the reaps and the first release.
 */
#include "usb_testbed/emulated_printer.h"

#include <linux/usbdevice_fs.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <string>

namespace vorn::usbtest {

namespace {

// What the emulated kernel offers: one URB per bulk transfer of any length,
// and URBs that can still be reaped after the device went away.
constexpr std::uint32_t kCapabilities = USBDEVFS_CAP_ZERO_PACKET | USBDEVFS_CAP_BULK_CONTINUATION |
                                        USBDEVFS_CAP_NO_PACKET_SIZE_LIM | USBDEVFS_CAP_REAP_AFTER_DISCONNECT;

// Reported by GETDRIVER while driverAttached_ is set, and compared against the driver name of a
// DISCONNECT_CLAIM that uses the except-driver flag.
constexpr const char* kKernelDriver = "usblp";
// The driver an interface another program has claimed is bound to.
constexpr const char* kOtherProgram = "usbfs";

// The part of the program's memory `arg` points to.
UMockdevIoctlData* resolve(UMockdevIoctlData* arg, std::size_t size) {
  // Returns a new data object, and each caller here releases it with g_object_unref once it is
  // done.
  return umockdev_ioctl_data_resolve(arg, 0, size, nullptr);
}

// For example, 0x81 becomes "0x81" and 2 becomes "0x02".
std::string endpointText(unsigned endpoint) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02x", endpoint);
  return text;
}

// Status and actual_length written through this reference are what the program reads back after it
// reaps the URB.
usbdevfs_urb& urbOf(UMockdevIoctlData* data) { return *reinterpret_cast<usbdevfs_urb*>(data->data); }

}  // namespace

// Both handlers are connected with this object as user data, so the destructor has to disconnect
// them before the object goes away.
EmulatedPrinter::EmulatedPrinter(sim::PrinterEngine& engine, const UsbPrinterIdentity& identity,
                                 const UsbFaults& faults, EventLog& log, Cable cable)
    : engine_(engine),
      identity_(identity),
      faults_(faults),
      log_(log),
      cable_(std::move(cable)),
      handler_(umockdev_ioctl_base_new()) {
  g_signal_connect_after(handler_, "handle-ioctl", G_CALLBACK(onIoctl), this);
  g_signal_connect_after(handler_, "client-connected", G_CALLBACK(onConnected), this);
}

// Disconnecting first means no callback can run during teardown. The URBs still held are then
// released under the lock.
EmulatedPrinter::~EmulatedPrinter() {
  g_signal_handlers_disconnect_by_data(handler_, this);
  const std::lock_guard lock(mutex_);
  for (auto* urbs : {&reading_, &finished_}) {
    for (Urb& urb : *urbs) {
      drop(urb);
    }
  }
  g_object_unref(handler_);
}

// Returning TRUE tells umockdev that the ioctl has been handled here.
gboolean EmulatedPrinter::onIoctl(UMockdevIoctlBase*, UMockdevIoctlClient* client, gpointer self) {
  static_cast<EmulatedPrinter*>(self)->handle(client);
  return TRUE;
}

void EmulatedPrinter::onConnected(UMockdevIoctlBase*, UMockdevIoctlClient*, gpointer self) {
  static_cast<EmulatedPrinter*>(self)->connected();
}

// The printer comes back like a fresh device, with usblp bound and no halts. bytesOut_ keeps
// counting, and pullAfterBytes was already cleared by the pull, so the cable is not pulled a
// second time.
void EmulatedPrinter::replugged() {
  const std::lock_guard lock(mutex_);
  pulled_ = false;
  replugging_ = false;
  driverAttached_ = true;
  inHalted_ = false;
  outHalted_ = false;
  log_.note("plugged in");
}

// Clearing the schedule and the pending answers keeps replies meant for an earlier program from
// reaching the new one. The driver binding is kept as it was.
void EmulatedPrinter::connected() {
  const std::lock_guard lock(mutex_);
  log_.note("open");
  // Whatever an earlier program left behind went with its file descriptor.
  claimed_ = false;
  for (auto* urbs : {&reading_, &finished_}) {
    for (Urb& urb : *urbs) {
      drop(urb);
    }
    urbs->clear();
  }
  engine_.connect();
  schedule_.clear();
  answers_.clear();
}

void EmulatedPrinter::handle(UMockdevIoctlClient* client) {
  const std::lock_guard lock(mutex_);
  const gulong request = umockdev_ioctl_client_get_request(client);
  UMockdevIoctlData* arg = umockdev_ioctl_client_get_arg(client);
  if (pulled_) {
    // Transfers cut off by the pull can still be reaped; nothing else works.
    if ((request == USBDEVFS_REAPURBNDELAY || request == USBDEVFS_REAPURB) && !finished_.empty()) {
      reap(client, arg);
      return;
    }
    // Only the first release after a pull is handed to the cable, together with a new reference,
    // and is left uncompleted here. Later releases get ENODEV.
    if (request == USBDEVFS_RELEASEINTERFACE && !replugging_) {
      // The program lets go of the printer: the operator plugs it in again,
      // and the program's request ends once the printer is back.
      replugging_ = true;
      cable_.readyForReplug(UMOCKDEV_IOCTL_CLIENT(g_object_ref(client)));
      return;
    }
    umockdev_ioctl_client_complete(client, -1, ENODEV);
    return;
  }
  // Pumping first lets answers that fell due since the last ioctl complete IN transfers, so a
  // REAPURBNDELAY can already find them.
  pump();
  int error = 0;
  switch (request) {
    case USBDEVFS_GET_CAPABILITIES: {
      UMockdevIoctlData* caps = resolve(arg, sizeof(std::uint32_t));
      std::memcpy(caps->data, &kCapabilities, sizeof kCapabilities);
      umockdev_ioctl_client_complete(client, 0, 0);
      g_object_unref(caps);
      return;
    }
    case USBDEVFS_GETDRIVER: {
      UMockdevIoctlData* data = resolve(arg, sizeof(usbdevfs_getdriver));
      auto& query = *reinterpret_cast<usbdevfs_getdriver*>(data->data);
      if (query.interface != 0) {
        error = EINVAL;
      } else if (heldElsewhere()) {
        std::snprintf(query.driver, sizeof query.driver, "%s", kOtherProgram);
      } else if (!driverAttached_) {
        error = ENODATA;
      } else {
        std::snprintf(query.driver, sizeof query.driver, "%s", kKernelDriver);
      }
      umockdev_ioctl_client_complete(client, error == 0 ? 0 : -1, error);
      g_object_unref(data);
      return;
    }
    case USBDEVFS_IOCTL: {
      UMockdevIoctlData* data = resolve(arg, sizeof(usbdevfs_ioctl));
      const auto& command = *reinterpret_cast<usbdevfs_ioctl*>(data->data);
      if (command.ifno != 0) {
        error = EINVAL;
      } else if (command.ioctl_code == static_cast<int>(USBDEVFS_DISCONNECT)) {
        error = detachDriver();
      } else if (command.ioctl_code == static_cast<int>(USBDEVFS_CONNECT)) {
        error = attachDriver();
      } else {
        error = ENOTTY;
      }
      umockdev_ioctl_client_complete(client, error == 0 ? 0 : -1, error);
      g_object_unref(data);
      return;
    }
    case USBDEVFS_DISCONNECT_CLAIM: {
      UMockdevIoctlData* data = resolve(arg, sizeof(usbdevfs_disconnect_claim));
      const auto& command = *reinterpret_cast<usbdevfs_disconnect_claim*>(data->data);
      if (command.interface != 0) {
        error = EINVAL;
      } else if (heldElsewhere()) {
        // claim() refuses here and uses up one busy fault.
        error = claim(command.interface);  // refused, and nothing is detached
      } else if (driverAttached_ && (command.flags & USBDEVFS_DISCONNECT_CLAIM_EXCEPT_DRIVER) != 0 &&
                 std::strncmp(command.driver, kKernelDriver, sizeof command.driver) == 0) {
        error = EBUSY;
      } else {
        // If the detach is refused, the interface stays unclaimed.
        error = driverAttached_ ? detachDriver() : 0;
        if (error == 0) {
          error = claim(command.interface);
        }
      }
      umockdev_ioctl_client_complete(client, error == 0 ? 0 : -1, error);
      g_object_unref(data);
      return;
    }
    case USBDEVFS_CLAIMINTERFACE:
    case USBDEVFS_RELEASEINTERFACE:
    case USBDEVFS_CLEAR_HALT: {
      // The unsigned argument is the interface number for claim and release, and the endpoint
      // address for clearing a halt.
      UMockdevIoctlData* data = resolve(arg, sizeof(unsigned));
      unsigned value = 0;
      std::memcpy(&value, data->data, sizeof value);
      if (request == USBDEVFS_CLAIMINTERFACE) {
        error = claim(value);
      } else if (request == USBDEVFS_CLEAR_HALT) {
        error = clearHalt(value);
      } else if (value != 0 || !claimed_) {
        error = EINVAL;
      } else {
        claimed_ = false;
        log_.note("release 0");
        engine_.disconnected();
      }
      umockdev_ioctl_client_complete(client, error == 0 ? 0 : -1, error);
      g_object_unref(data);
      return;
    }
    case USBDEVFS_SETINTERFACE: {
      UMockdevIoctlData* data = resolve(arg, sizeof(usbdevfs_setinterface));
      const auto& setting = *reinterpret_cast<usbdevfs_setinterface*>(data->data);
      // Only interface 0 with alternate setting 0 is accepted, and only while it is claimed.
      error = claimed_ && setting.interface == 0 && setting.altsetting == 0 ? 0 : EINVAL;
      umockdev_ioctl_client_complete(client, error == 0 ? 0 : -1, error);
      g_object_unref(data);
      return;
    }
    // A reset clears both halts but keeps the claim, the driver state and any queued URBs.
    case USBDEVFS_RESET:
      log_.note("reset");
      inHalted_ = false;
      outHalted_ = false;
      umockdev_ioctl_client_complete(client, 0, 0);
      return;
    case USBDEVFS_SUBMITURB:
      submit(client, arg);
      return;
    case USBDEVFS_REAPURB:
    case USBDEVFS_REAPURBNDELAY:
      reap(client, arg);
      return;
    case USBDEVFS_DISCARDURB:
      discard(client, arg);
      return;
    default:
      log_.note("unknown request " + std::to_string(request));
      umockdev_ioctl_client_complete(client, -1, ENOTTY);
      return;
  }
}

// Each call made while the busy fault is active uses up one count. With busyClaims at 2, two
// claims get EBUSY and the third takes the normal path. A bound usblp also gives EBUSY, but
// without using up a fault.
int EmulatedPrinter::claim(unsigned interface) {
  if (interface != 0) {
    return EINVAL;
  }
  if (heldElsewhere()) {
    --faults_.busyClaims;
    log_.note("busy 0");
    return EBUSY;
  }
  if (driverAttached_) {
    log_.note("busy 0 (usblp holds it)");
    return EBUSY;
  }
  claimed_ = true;
  log_.note("claim 0");
  return 0;
}

bool EmulatedPrinter::heldElsewhere() const { return faults_.busyClaims > 0; }

// The checks run in this order: another program's claim gives EINVAL, an absent driver gives
// ENODATA, and each refusedDetaches count turns one detach into EBUSY.
int EmulatedPrinter::detachDriver() {
  if (heldElsewhere()) {
    return EINVAL;  // the kernel detaches no other program's claim
  }
  if (!driverAttached_) {
    return ENODATA;
  }
  if (faults_.refusedDetaches > 0) {
    --faults_.refusedDetaches;
    log_.note("detach refused");
    return EBUSY;
  }
  driverAttached_ = false;
  log_.note("detach usblp");
  return 0;
}

int EmulatedPrinter::attachDriver() {
  if (driverAttached_) {
    return EBUSY;
  }
  if (claimed_) {
    // The kernel binds no driver to an interface a program still holds.
    return EBUSY;
  }
  driverAttached_ = true;
  log_.note("attach usblp");
  return 0;
}

// Only the two bulk endpoints can be cleared, and each one clears only its own halt flag.
int EmulatedPrinter::clearHalt(unsigned endpoint) {
  if (endpoint == kBulkInEndpoint) {
    inHalted_ = false;
  } else if (endpoint == kBulkOutEndpoint) {
    outHalted_ = false;
  } else {
    return EINVAL;
  }
  log_.note("clear halt " + endpointText(endpoint));
  return 0;
}

// A non-bulk or unknown endpoint gets ENOENT, while a known bulk endpoint that is unclaimed or has
// a negative length gets EINVAL. A buffer is resolved only for a nonzero length, so a zero-length
// URB has none.
void EmulatedPrinter::submit(UMockdevIoctlClient* client, UMockdevIoctlData* arg) {
  Urb urb;
  urb.urb = resolve(arg, sizeof(usbdevfs_urb));
  const usbdevfs_urb& request = urbOf(urb.urb);
  const bool bulk = request.type == USBDEVFS_URB_TYPE_BULK;
  const bool known = request.endpoint == kBulkOutEndpoint || request.endpoint == kBulkInEndpoint;
  if (!bulk || !known || !claimed_ || request.buffer_length < 0) {
    umockdev_ioctl_client_complete(client, -1, bulk && known ? EINVAL : ENOENT);
    g_object_unref(urb.urb);
    return;
  }
  if (request.buffer_length > 0) {
    urb.buffer = umockdev_ioctl_data_resolve(urb.urb, G_STRUCT_OFFSET(usbdevfs_urb, buffer),
                                             static_cast<std::size_t>(request.buffer_length), nullptr);
  }
  urbOf(urb.urb).actual_length = 0;
  urbOf(urb.urb).status = -EINPROGRESS;
  // The submission itself succeeds at this point; how the transfer ends is reported later through
  // status when the URB is reaped.
  umockdev_ioctl_client_complete(client, 0, 0);
  if (request.endpoint == kBulkOutEndpoint) {
    sendToPrinter(urb);
    return;
  }
  // If both faults are pending, a stall takes precedence over a hang on the same submission.
  if (faults_.inStalls > 0) {
    --faults_.inStalls;
    inHalted_ = true;
    log_.note("stall " + endpointText(kBulkInEndpoint));
  } else if (faults_.hungReads > 0) {
    --faults_.hungReads;
    urb.hangs = true;
    log_.note("hang " + endpointText(kBulkInEndpoint));
  }
  // Pumping right after queuing fills the new transfer from answers that are already due.
  reading_.push_back(urb);
  pump();
}

void EmulatedPrinter::sendToPrinter(const Urb& urb) {
  // The halt stays set until CLEAR_HALT or RESET, so every later OUT transfer ends with EPIPE.
  if (!outHalted_ && faults_.outStalls > 0) {
    --faults_.outStalls;
    outHalted_ = true;
    log_.note("stall " + endpointText(kBulkOutEndpoint));
  }
  if (outHalted_) {
    finish(urb, -EPIPE);
    return;
  }
  std::size_t length = static_cast<std::size_t>(urbOf(urb.urb).buffer_length);
  bool pulls = false;
  // With pullAfterBytes 100, bytesOut_ 90 and 20 bytes sent, only 10 reach the engine, and the URB
  // ends with actual_length 10 and ESHUTDOWN. Reaching exactly 100 also pulls the cable.
  if (faults_.pullAfterBytes && bytesOut_ + length >= *faults_.pullAfterBytes) {
    length = *faults_.pullAfterBytes - bytesOut_;
    pulls = true;
  }
  if (length > 0) {
    const auto now = std::chrono::steady_clock::now();
    // The answers are stamped with the time the bytes arrived, and pump() releases them through
    // takeDue.
    static_cast<void>(engine_.receive(std::span<const std::uint8_t>(urb.buffer->data, length)));
    for (const auto& answer : engine_.takeAnswers()) {
      schedule_.add(answer, now);
    }
  }
  bytesOut_ += length;
  urbOf(urb.urb).actual_length = static_cast<int>(length);
  if (!pulls) {
    finish(urb, 0);
    return;
  }
  finish(urb, -ESHUTDOWN);
  pullCable();
}

// Clearing the threshold limits this to one pull. Open IN transfers end up in finished_, where the
// program can still reap them while the cable is pulled.
void EmulatedPrinter::pullCable() {
  faults_.pullAfterBytes.reset();
  pulled_ = true;
  log_.note("pulled after " + std::to_string(bytesOut_) + " bytes");
  // Transfers in flight end as the kernel ends them when the device goes.
  while (!reading_.empty()) {
    Urb urb = reading_.front();
    reading_.pop_front();
    finish(urb, -ESHUTDOWN);
  }
  engine_.disconnected();
  cable_.pulled();
}

// Answers fill the front transfer one packet at a time. With 64-byte packets, 150 bytes due and a
// 512-byte buffer, the pieces are 64, 64 and 22, and the short 22 completes it at 150. With
// exactly 128 bytes due, the transfer stays open waiting for more. With a 100-byte buffer, it
// completes at 64 plus 36 and the other 50 bytes wait for the next transfer.
void EmulatedPrinter::pump() {
  const Bytes due = schedule_.takeDue(std::chrono::steady_clock::now());
  answers_.insert(answers_.end(), due.begin(), due.end());
  const std::size_t packet = BulkPacketSize(identity_);
  while (!reading_.empty()) {
    Urb& urb = reading_.front();
    if (urb.hangs) {
      return;  // the transfers behind it wait too
    }
    if (inHalted_) {
      Urb stalled = urb;
      reading_.pop_front();
      finish(stalled, -EPIPE);
      continue;
    }
    usbdevfs_urb& request = urbOf(urb.urb);
    bool complete = false;
    while (!answers_.empty() && !complete) {
      const std::size_t room = static_cast<std::size_t>(request.buffer_length - request.actual_length);
      const std::size_t size = std::min({packet, answers_.size(), room});
      std::memcpy(urb.buffer->data + request.actual_length, answers_.data(), size);
      answers_.erase(answers_.begin(), answers_.begin() + static_cast<std::ptrdiff_t>(size));
      request.actual_length += static_cast<int>(size);
      complete = size < packet || request.actual_length == request.buffer_length;
    }
    if (!complete) {
      return;
    }
    Urb done = urb;
    reading_.pop_front();
    finish(done, 0);
  }
}

// Blocking and non-blocking reaps behave the same here: both give EAGAIN when nothing has
// finished, and otherwise they hand back URBs in the order they finished.
void EmulatedPrinter::reap(UMockdevIoctlClient* client, UMockdevIoctlData* arg) {
  if (finished_.empty()) {
    umockdev_ioctl_client_complete(client, -1, EAGAIN);
    return;
  }
  Urb urb = finished_.front();
  finished_.pop_front();
  // The argument points at the program's variable that receives the URB's address.
  UMockdevIoctlData* variable = resolve(arg, sizeof(void*));
  umockdev_ioctl_data_set_ptr(variable, 0, urb.urb);
  umockdev_ioctl_client_complete(client, 0, 0);
  g_object_unref(variable);
  drop(urb);
}

// The argument holds the URB's address in the program, which is matched against client_addr. Only
// URBs that are still reading can be discarded, and this is the only way a hung read ends. The
// discarded URB is finished with ENOENT and must still be reaped.
void EmulatedPrinter::discard(UMockdevIoctlClient* client, UMockdevIoctlData* arg) {
  gulong address = 0;
  std::memcpy(&address, arg->data, std::min(sizeof address, static_cast<std::size_t>(arg->data_len)));
  const auto found =
      std::find_if(reading_.begin(), reading_.end(), [&](const Urb& urb) { return urb.urb->client_addr == address; });
  if (found == reading_.end()) {
    umockdev_ioctl_client_complete(client, -1, EINVAL);
    return;
  }
  Urb urb = *found;
  reading_.erase(found);
  log_.note("discard " + endpointText(kBulkInEndpoint));
  finish(urb, -ENOENT);
  umockdev_ioctl_client_complete(client, 0, 0);
}

// The URB stays held until it is reaped or the object is destroyed.
void EmulatedPrinter::finish(Urb urb, int status) {
  urbOf(urb.urb).status = status;
  finished_.push_back(urb);
}

// A zero-length URB has no buffer reference to release.
void EmulatedPrinter::drop(Urb& urb) {
  if (urb.buffer != nullptr) {
    g_object_unref(urb.buffer);
  }
  g_object_unref(urb.urb);
  urb = Urb{};
}

}  // namespace vorn::usbtest
