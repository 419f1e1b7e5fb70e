#pragma once

#include <umockdev.h>

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

#include "core/bytes.h"
#include "sim/answer_schedule.h"
#include "sim/printer_engine.h"
#include "usb_testbed/event_log.h"
#include "usb_testbed/usb_faults.h"
#include "usb_testbed/usb_printer_description.h"

namespace vorn::usbtest {

// The usbfs side of the emulated printer: answers the requests libusb makes
// on the device node as the kernel would for a printer with one interface,
// and carries the bulk transfers to and from the virtual printer's engine.
// Bytes sent to bulk OUT go to the engine at once; its answers leave on bulk
// IN in packets of the endpoint's size, a transfer ending at a short packet
// or when its buffer is full. The kernel's printer driver (usblp) holds the
// interface until it is detached. The program's session with the printer
// runs from opening the device node to releasing the interface.
//
// umockdev calls it from its own thread; the engine is only touched there
// while a program has the device open.
class EmulatedPrinter {
 public:
  // Called (from umockdev's thread) when the cable is pulled, and when the
  // program lets go of the interface after that, which is when the operator
  // plugs the printer in again. The program's release request (`release`,
  // a reference handed over) is to be answered, with ENODEV, once the
  // printer is back.
  struct Cable {
    std::function<void()> pulled;
    std::function<void(UMockdevIoctlClient* release)> readyForReplug;
  };

  EmulatedPrinter(sim::PrinterEngine& engine, const UsbPrinterIdentity& identity, const UsbFaults& faults,
                  EventLog& log, Cable cable);
  ~EmulatedPrinter();
  EmulatedPrinter(const EmulatedPrinter&) = delete;
  EmulatedPrinter& operator=(const EmulatedPrinter&) = delete;

  // The handler to attach to the device node.
  [[nodiscard]] UMockdevIoctlBase* handler() const { return handler_; }
  // The printer is plugged in again: requests are answered from now on.
  void replugged();

 private:
  // A submitted transfer the program has not reaped yet.
  struct Urb {
    UMockdevIoctlData* urb = nullptr;     // the program's struct usbdevfs_urb
    UMockdevIoctlData* buffer = nullptr;  // its data
    bool hangs = false;                   // never completes, only its discard ends it
  };

  static gboolean onIoctl(UMockdevIoctlBase* handler, UMockdevIoctlClient* client, gpointer self);
  static void onConnected(UMockdevIoctlBase* handler, UMockdevIoctlClient* client, gpointer self);

  void handle(UMockdevIoctlClient* client);
  void connected();
  // The answers due by now go to the open IN transfers.
  void pump();
  void submit(UMockdevIoctlClient* client, UMockdevIoctlData* arg);
  void sendToPrinter(const Urb& urb);
  void reap(UMockdevIoctlClient* client, UMockdevIoctlData* arg);
  void discard(UMockdevIoctlClient* client, UMockdevIoctlData* arg);
  // Requests about the interface and its driver; the result errno (0 when granted).
  int claim(unsigned interface);
  // Another program has claimed the interface (the busy fault).
  [[nodiscard]] bool heldElsewhere() const;
  int detachDriver();
  int attachDriver();
  int clearHalt(unsigned endpoint);
  void pullCable();
  void finish(Urb urb, int status);
  static void drop(Urb& urb);

  std::mutex mutex_;
  sim::PrinterEngine& engine_;
  UsbPrinterIdentity identity_;
  UsbFaults faults_;
  EventLog& log_;
  Cable cable_;
  UMockdevIoctlBase* handler_;

  sim::AnswerSchedule schedule_;
  Bytes answers_;  // answer bytes due, not yet sent
  std::deque<Urb> reading_;
  std::deque<Urb> finished_;
  std::size_t bytesOut_ = 0;
  bool driverAttached_ = true;
  bool claimed_ = false;
  bool inHalted_ = false;
  bool outHalted_ = false;
  bool pulled_ = false;
  bool replugging_ = false;
};

}  // namespace vorn::usbtest
