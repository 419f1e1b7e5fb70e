/*
 * Tests PrinterLib, the front that routes calls to per-language back-ends (TSPL, CPCL, ESC),
 * mostly against an in-process simulated printer engine. The simulated transport factory counts
 * how many transports were created and opened, so the tests can tell a real reopen from an open
 * answered without one. The tests cover holding a serial port open across repeated opens and
 * releasing it, refusing calls when no printer object exists, choosing a back-end by protocol
 * code, reads at an offset and reads repeated until an answer is complete, and helpers that name
 * codes and find an attached USB printer. A virtual clock records waits instead of sleeping.
 */
#include "device/printer_lib.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "device/dev_new_prt.h"
#include "device/port_string.h"
#include "device/printer_identity.h"
#include "device/protocol_type.h"
#include "device/result_codes.h"
#include "device/usb_ids.h"
#include "models/product_data.h"
#include "sim/model_profile.h"
#include "sim/printer_engine.h"
#include "support/sim_transport.h"

namespace vorn {
namespace {

// The printer library over one in-process virtual printer.
struct PrinterLibFixture {
  sim::PrinterEngine engine{sim::DefaultProfile()};
  test::SimTransportFactory transports{engine};
  SelectedPrinter selected;
  VirtualClock clock;
  // Declared last because it is built from transports, selected and clock, and members are
  // initialized in declaration order.
  PrinterLib printers{transports, selected, clock};
};

TEST(TsplOpenPort, SerialPortHeldOpenIsNotOpenedAgainUntilClosed) {
  PrinterLibFixture f;
  const std::string port = "COM1,BAUDRATE_9600";
  f.selected.CurPortString = port;
  ASSERT_EQ(f.printers.TsplCreatePrinter(kSdkDefaultModelName), kPrtOk);

  // The first open of a COM string really opens the transport and sets the held flag; the second
  // open answers OK without opening again, which opens() equal to 1 shows.
  EXPECT_EQ(f.printers.TsplOpenPort(port), kPrtOk);
  EXPECT_TRUE(f.printers.serialPortHeld());
  EXPECT_EQ(f.printers.TsplOpenPort(port), kPrtOk);
  EXPECT_EQ(f.transports.opens(), 1);

  f.printers.TsplClosePort();
  EXPECT_FALSE(f.printers.serialPortHeld());
  EXPECT_EQ(f.printers.TsplOpenPort(port), kPrtOk);
  EXPECT_EQ(f.transports.opens(), 2);
}

// One way of releasing the serial port, named so a failing iteration can be identified.
struct SerialReleaseCase {
  const char* name;
  std::function<void(PrinterLib&)> release;
};

// Every call that closes the serial port must let the next open open it again:
// an open answered 0 without opening leaves the port shut, and the next write
// fails with "the port is not open".
TEST(TsplOpenPort, SerialPortOpensAgainAfterEveryCallThatClosesIt) {
  const SerialReleaseCase cases[] = {
      {"TsplClosePort", [](PrinterLib& p) { p.TsplClosePort(); }},
      {"TsplCreatePrinter again", [](PrinterLib& p) { EXPECT_EQ(p.TsplCreatePrinter(kSdkDefaultModelName), kPrtOk); }},
      {"TsplDestroyPrinter", [](PrinterLib& p) { p.TsplDestroyPrinter(); }},
      {"PrtCreatePrinter again", [](PrinterLib& p) { EXPECT_EQ(p.PrtCreatePrinter(kSdkDefaultModelName), kPrtOk); }},
      {"PrtDestroyPrinter", [](PrinterLib& p) { p.PrtDestroyPrinter(); }},
  };
  for (const auto& c : cases) {
    // A fresh fixture each time, so opens() counts only this iteration: one open before the
    // release and one after.
    PrinterLibFixture f;
    const std::string port = "COM1,BAUDRATE_9600";
    f.selected.CurPortString = port;
    ASSERT_EQ(f.printers.TsplCreatePrinter(kSdkDefaultModelName), kPrtOk);
    ASSERT_EQ(f.printers.TsplOpenPort(port), kPrtOk);

    c.release(f.printers);
    EXPECT_FALSE(f.printers.serialPortHeld()) << c.name;
    EXPECT_EQ(f.printers.TsplOpenPort(port), kPrtOk) << c.name;
    EXPECT_EQ(f.transports.opens(), 2) << c.name;
    EXPECT_TRUE(f.printers.serialPortHeld()) << c.name;
    // A write that succeeds shows the reopened port is truly usable, not just flagged as held.
    EXPECT_EQ(f.printers.TsplWriteData(TextBytes("SELFTEST\r\n")), kPrtOk) << c.name;
  }
}

TEST(TsplOpenPort, PortStillHeldIsClosedAndOpenedOnceMore) {
  PrinterLibFixture f;
  ASSERT_EQ(f.printers.TsplCreatePrinter(kSdkDefaultModelName), kPrtOk);
  ASSERT_EQ(f.printers.TsplOpenPort("USB"), kPrtOk);

  // The library itself answers a second open of a held port with 5 ...
  EXPECT_EQ(f.printers.tspl().openPort("USB"), kPrtPortStillHeld);
  // ... which the TSPL back-end turns into a close and one more open.
  EXPECT_EQ(f.printers.TsplOpenPort("USB"), kPrtOk);
  // Two opens: the first one, and the reopen after the implicit close. USB never sets the serial
  // flag, so the port is closed and opened again rather than kept.
  EXPECT_EQ(f.transports.opens(), 2);
  EXPECT_FALSE(f.printers.serialPortHeld());
}

TEST(OpenPort, WithoutAPrinterObjectEveryBackEndAnswersMinus6AndTouchesNothing) {
  // Holds for every protocol code: without a printer object, each open entry point refuses with
  // kPrtNoPrinterObject.
  for (int code : {kProtocolEsc, kProtocolTspl, kProtocolCpcl, kProtocolZpl}) {
    PrinterLibFixture f;
    f.selected.CurProtocolType = code;
    EXPECT_EQ(f.printers.TsplOpenPort("USB"), kPrtNoPrinterObject);
    EXPECT_EQ(f.printers.TsplOpenPort("COM2,BAUDRATE_9600"), kPrtNoPrinterObject);
    EXPECT_EQ(f.printers.CpclOpenPort("USB"), kPrtNoPrinterObject);
    EXPECT_EQ(f.printers.EscOpenPort("USB"), kPrtNoPrinterObject);
    EXPECT_EQ(f.printers.PrtOpenPort("NET,127.0.0.1"), kPrtNoPrinterObject);
    EXPECT_FALSE(f.printers.serialPortHeld());
    // No transport was created, so the refusal happens before the port string is turned into a
    // transport.
    EXPECT_EQ(f.transports.creates(), 0);
  }
}

TEST(PrinterObject, DestroyedObjectOpensAgainWithTheSameHandle) {
  PrinterLibFixture f;
  ASSERT_EQ(f.printers.PrtCreatePrinter(kSdkDefaultModelName), kPrtOk);
  const PrinterHandle handle = f.printers.PrtGetPrinter();
  ASSERT_EQ(f.printers.PrtOpenPort("USB"), kPrtOk);
  f.printers.PrtClosePort();
  f.printers.PrtDestroyPrinter();

  // Destroying the object does not change the handle PrtGetPrinter reports.
  EXPECT_EQ(f.printers.PrtGetPrinter(), handle);
  EXPECT_EQ(f.printers.PrtOpenPort("USB"), kPrtOk);
  const Bytes question = {0x1B, 0x1B, 0x08};
  EXPECT_EQ(f.printers.PrtWriteData(question), kPrtOk);
  Bytes answer(1);
  std::size_t count = 0;
  EXPECT_EQ(f.printers.PrtReadData(answer, count), kPrtOk);
  EXPECT_EQ(count, 1u);
  // The one-byte reply equals the profile's protocolCode, which shows the reopened channel reaches
  // the engine in both directions.
  EXPECT_EQ(answer[0], sim::DefaultProfile().protocolCode);
}

struct DispatchCase {
  int code;
  const char* backEnd;
};

TEST(DispatchingFront, PicksTheBackEndByTheCommandLanguage) {
  // Only ESC and CPCL get their own back-ends; ZPL, EPL and the unlisted code 7 all fall back to
  // TSPL.
  const DispatchCase cases[] = {
      {kProtocolEsc, "ESC"},  {kProtocolTspl, "TSPL"}, {kProtocolCpcl, "CPCL"},
      {kProtocolZpl, "TSPL"}, {kProtocolEpl, "TSPL"},  {7, "TSPL"},
  };
  for (const auto& c : cases) {
    PrinterLibFixture f;
    SetProtocolType(f.selected, c.code);
    ASSERT_EQ(f.printers.PrtCreatePrinter(kSdkDefaultModelName), kPrtOk);
    // Checks the getters in order TSPL, CPCL, ESC; the first to return a nonzero handle names the
    // back-end that PrtCreatePrinter filled.
    const std::string used = f.printers.TsplGetPrinter() != 0   ? "TSPL"
                             : f.printers.CpclGetPrinter() != 0 ? "CPCL"
                             : f.printers.EscGetPrinter() != 0  ? "ESC"
                                                                : "none";
    EXPECT_EQ(used, c.backEnd) << "protocol code " << c.code;
  }
}

// A printer speaking ESC or CPCL: the action opened the TSPL port to ask the
// command language; the key commands that follow go through the dispatching
// front. On a port only one opener may hold, they must reach the printer
// through that port, whether the language's back-end has a printer object of
// its own or not, and the port must be free again once the channel closes.
TEST(DispatchingFront, KeyCommandsOfAnotherLanguageUseThePortTheActionOpened) {
  struct Case {
    int code;
    bool languageObject;  // the language's back-end made its own printer object first
  };
  const Case cases[] = {{kProtocolCpcl, false}, {kProtocolCpcl, true}, {kProtocolEsc, false}, {kProtocolEsc, true}};
  for (const Case& c : cases) {
    const std::string name = std::to_string(c.code) + (c.languageObject ? " with object" : " without object");
    PrinterLibFixture f;
    // In exclusive mode the transport allows only one opener at a time, so a key command that
    // opened a second channel instead of reusing the TSPL port would fail.
    f.transports.setExclusive(true);
    f.selected.CurPortString = "USB";
    ASSERT_EQ(f.printers.TsplCreatePrinter(kSdkDefaultModelName), kPrtOk);
    ASSERT_EQ(f.printers.TsplOpenPort("USB"), kPrtOk);
    SetProtocolType(f.selected, c.code);
    if (c.languageObject) {
      ASSERT_EQ(f.printers.PrtCreatePrinter(kSdkDefaultModelName), kPrtOk) << name;
    }

    // A read on the port already open (as the information dialog does) ...
    const Bytes question = {0x1B, 0x1B, 0x08};
    EXPECT_EQ(f.printers.PrtWriteData(question), kPrtOk) << name;
    Bytes answer(1);
    std::size_t count = 0;
    EXPECT_EQ(f.printers.PrtReadData(answer, count), kPrtOk) << name;
    EXPECT_EQ(count, 1u) << name;
    // ... and a channel of its own (as a key action and the status dialog do).
    EXPECT_EQ(f.printers.PrtOpenPort("USB"), kPrtOk) << name;
    EXPECT_EQ(f.printers.PrtWriteData(question), kPrtOk) << name;
    f.printers.PrtClosePort();
    f.printers.PrtDestroyPrinter();
    // A fresh transport opening successfully shows that closing the channel and destroying the
    // printer released the port.
    EXPECT_EQ(f.transports.create(PortSpec{})->open(), kPrtOk) << name << ": the port is still held";
    // Both writes of the three-byte question reached the engine, one through the read path and one
    // through the key channel.
    EXPECT_EQ(f.engine.journal().received(), Bytes({0x1B, 0x1B, 0x08, 0x1B, 0x1B, 0x08})) << name;
  }
}

// With no port open anywhere, the key channel of a printer speaking ESC or
// CPCL opens through its own back-end when that has a printer object, else
// through the TSPL one the selection made.
TEST(DispatchingFront, OpensThroughTheLanguagesBackEndOnlyWithItsOwnPrinterObject) {
  for (const bool languageObject : {false, true}) {
    PrinterLibFixture f;
    ASSERT_EQ(f.printers.TsplCreatePrinter(kSdkDefaultModelName), kPrtOk);
    SetProtocolType(f.selected, kProtocolCpcl);
    if (languageObject) {
      ASSERT_EQ(f.printers.CpclCreatePrinter(kSdkDefaultModelName), kPrtOk);
    }
    EXPECT_EQ(f.printers.PrtOpenPort("USB"), kPrtOk) << languageObject;
    // Exactly one back-end holds the port: CPCL when it has its own object, otherwise TSPL.
    EXPECT_EQ(f.printers.cpcl().portOpen(), languageObject);
    EXPECT_EQ(f.printers.tspl().portOpen(), !languageObject);
    f.printers.PrtClosePort();
    EXPECT_FALSE(f.printers.cpcl().portOpen());
    EXPECT_FALSE(f.printers.tspl().portOpen());
  }
}

// The serial-port flag follows the parsed port string: a network printer
// whose name holds "COM" is opened afresh like any other.
TEST(IsSerialPortString, DecidesByThePortsKind) {
  struct Case {
    const char* port;
    bool serial;
  };
  const Case cases[] = {
      {"COM1,BAUDRATE_9600", true}, {"COM12,BAUDRATE_115200", true}, {"USB", false},     {"LPT1", false},
      {"NET,PRN-COM1", false},      {"NET,192.0.2.7:9100", false},   {"NET,COM3", false}};
  // Only the COM kind counts as serial; "COM" appearing inside a network host name does not.
  for (const Case& c : cases) EXPECT_EQ(IsSerialPortString(c.port), c.serial) << c.port;

  PrinterLibFixture f;
  f.selected.CurPortString = "NET,PRN-COM1";
  ASSERT_EQ(f.printers.TsplCreatePrinter(kSdkDefaultModelName), kPrtOk);
  ASSERT_EQ(f.printers.TsplOpenPort("NET,PRN-COM1"), kPrtOk);
  EXPECT_FALSE(f.printers.serialPortHeld());
  f.printers.TsplClosePort();
  EXPECT_EQ(f.printers.TsplOpenPort("NET,PRN-COM1"), kPrtOk);
  // The network port was not held, so after closing it the second open really opens again, giving
  // two opens.
  EXPECT_EQ(f.transports.opens(), 2);
}

TEST(PortOpen, UnknownPortStringIsRefusedWithAReadableText) {
  PrinterLibFixture f;
  ASSERT_EQ(f.printers.TsplCreatePrinter(kSdkDefaultModelName), kPrtOk);
  // "PRN" does not parse, so the open is refused before any transport is created, and the error
  // text quotes the string.
  EXPECT_EQ(f.printers.TsplOpenPort("PRN"), kPrtBadPortString);
  EXPECT_NE(f.printers.lastErrorText().find("'PRN'"), std::string::npos);
  EXPECT_EQ(f.transports.creates(), 0);
}

TEST(ReadDataEOF, ReadsIntoItsPartOfTheBufferAndRefusesOneThatDoesNotFit) {
  PrinterLibFixture f;
  f.engine.setValue("bt_name", "VornBT");
  ASSERT_EQ(f.printers.TsplCreatePrinter(kSdkDefaultModelName), kPrtOk);
  ASSERT_EQ(f.printers.TsplOpenPort("USB"), kPrtOk);
  const std::string command = "\x1B\x1C& V1 getval \"bt_name\"\r\n";
  ASSERT_EQ(f.printers.TsplWriteData(TextBytes(command)), kPrtOk);

  Bytes buffer(32, 0xEE);
  std::size_t count = 0;
  // The offset 4 plus length 40 goes past the 32-byte buffer, so the call is refused. Offset 4
  // plus length 28 fills it exactly and is accepted.
  EXPECT_EQ(f.printers.TsplReadDataEOF(buffer, 4, 40, 0, 0, count), kPrtBadArgument);
  EXPECT_EQ(f.printers.TsplReadDataEOF(buffer, 4, 0, 0, 0, count), kPrtOk);
  EXPECT_EQ(count, 0u);
  // Neither the refused call nor the zero-length read used up the answer, because this read still
  // receives it. The data starts at offset 4, which is why buffer[3] keeps its fill value.
  EXPECT_EQ(f.printers.TsplReadDataEOF(buffer, 4, 28, 0, 0, count), kPrtOk);
  EXPECT_EQ(count, 7u);
  EXPECT_EQ(buffer[3], 0xEE);
  EXPECT_EQ(BytesToText(std::span(buffer).subspan(4), 6), "VornBT");
}

// A transport that hands out its answer in the pieces a test gives, one per read.
class PiecewiseTransport : public Transport {
 public:
  // Each read hands out at most the buffer's size from the front piece and keeps the rest for the
  // next read. With no pieces left, a read succeeds with 0 bytes. The timing and terminator
  // arguments are ignored. reads counts every call.
  explicit PiecewiseTransport(std::deque<Bytes> pieces) : pieces_(std::move(pieces)) {}
  int open() override { return kPrtOk; }
  void close() override {}
  int write(std::span<const std::uint8_t> bytes, std::size_t& sent) override {
    sent = bytes.size();
    return kPrtOk;
  }
  int read(std::span<std::uint8_t> buffer, std::size_t& received, const ReadTiming&,
           std::optional<std::uint8_t>) override {
    received = 0;
    ++reads;
    if (pieces_.empty()) {
      return kPrtOk;
    }
    Bytes& piece = pieces_.front();
    // For example, a 300-byte piece read into a 256-byte buffer gives 256 bytes, and 44 bytes
    // remain in the front piece.
    received = std::min(buffer.size(), piece.size());
    std::copy_n(piece.begin(), received, buffer.begin());
    piece.erase(piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(received));
    if (piece.empty()) {
      pieces_.pop_front();
    }
    return kPrtOk;
  }
  std::string lastError() const override { return {}; }

  int reads = 0;

 private:
  std::deque<Bytes> pieces_;
};

class PiecewiseFactory : public TransportFactory {
 public:
  explicit PiecewiseFactory(std::deque<Bytes> pieces) : pieces_(std::move(pieces)) {}
  // Every transport starts from its own copy of the pieces. made points at the latest one and is
  // not its owner; the caller owns it.
  std::unique_ptr<Transport> create(const PortSpec&) override {
    auto transport = std::make_unique<PiecewiseTransport>(pieces_);
    made = transport.get();
    return transport;
  }
  PiecewiseTransport* made = nullptr;

 private:
  std::deque<Bytes> pieces_;
};

// tries is the most reads allowed. count and reads are the expected bytes collected and read
// calls, and waits are the expected sleeps in milliseconds.
struct RetryCase {
  std::deque<Bytes> pieces;
  int tries;
  std::size_t count;
  int reads;
  std::vector<int> waits;
};

// A wait follows every read that leaves the answer incomplete, the last one too.
TEST(ReadDataRetry, CollectsAnAnswerThatArrivesInPieces) {
  // Traces: 200 then 56 bytes fill 256 in two reads with one wait between them. 100 bytes with 3
  // tries means three reads and three waits, since the answer never completes. tries 0 reads
  // nothing. A single 300-byte piece fills 256 at once with no wait.
  const RetryCase cases[] = {
      {{Bytes(200, 1), Bytes(56, 2)}, 5, 256, 2, {20}},
      {{Bytes(256, 1)}, 5, 256, 1, {}},
      {{Bytes(100, 1)}, 3, 100, 3, {20, 20, 20}},
      {{}, 2, 0, 2, {20, 20}},
      {{Bytes(256, 1)}, 0, 0, 0, {}},
      {{Bytes(300, 1)}, 2, 256, 1, {}},
  };
  for (const auto& c : cases) {
    PiecewiseFactory transports(c.pieces);
    SelectedPrinter selected;
    VirtualClock clock;
    PrinterLib printers(transports, selected, clock);
    ASSERT_EQ(printers.TsplCreatePrinter(kSdkDefaultModelName), kPrtOk);
    ASSERT_EQ(printers.TsplOpenPort("USB"), kPrtOk);

    Bytes buffer;
    // Starts at 99, so the test also proves count is overwritten when nothing is read.
    std::size_t count = 99;
    EXPECT_EQ(printers.TsplReadDataRetry(buffer, 256, count, 20, c.tries), kPrtOk);
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(buffer.size(), c.count);
    EXPECT_EQ(transports.made->reads, c.reads);
    // VirtualClock records each wait rather than sleeping, so the wait sequence is compared
    // exactly and costs no real time.
    EXPECT_EQ(clock.sleeps(), c.waits);
  }
}

// Codes outside the named ones come back as their decimal text, including negative codes.
TEST(ProtocolTypeName, NamesTheKnownCodesAndNumbersTheRest) {
  EXPECT_EQ(ProtocolTypeName(0), "ESC");
  EXPECT_EQ(ProtocolTypeName(1), "TSPL");
  EXPECT_EQ(ProtocolTypeName(3), "CPCL");
  EXPECT_EQ(ProtocolTypeName(4), "ZPL");
  EXPECT_EQ(ProtocolTypeName(5), "5");
  EXPECT_EQ(ProtocolTypeName(-1), "-1");
}

TEST(PortTypeCode, ExactNamesOnly) {
  // Only the exact upper-case names map to codes 1 to 4; anything else, including lower case and
  // the empty string, gives 0.
  EXPECT_EQ(PortTypeCode("USB"), 1);
  EXPECT_EQ(PortTypeCode("COM"), 2);
  EXPECT_EQ(PortTypeCode("LPT"), 3);
  EXPECT_EQ(PortTypeCode("NET"), 4);
  EXPECT_EQ(PortTypeCode("usb"), 0);
  EXPECT_EQ(PortTypeCode(""), 0);
}

TEST(TDevNewPrt, SetProtocolMakesTheDeviceOfTheLanguage) {
  PrinterLibFixture f;
  TDevNewPrt devices(f.printers);
  EXPECT_EQ(devices.device(), nullptr);
  // Codes 4 and 5 make a device with protocolCode 1, the same as TSPL. Before a handle is set,
  // every device refuses to open.
  for (const auto& [code, deviceCode] : {std::pair{0, 0}, {1, 1}, {3, 3}, {4, 1}, {5, 1}}) {
    devices.SetProtocol(code);
    ASSERT_NE(devices.device(), nullptr);
    EXPECT_EQ(devices.device()->protocolCode, deviceCode);
    EXPECT_EQ(devices.device()->openPort("USB"), kPrtNoPrinterObject);
  }
  ASSERT_EQ(f.printers.TsplCreatePrinter(kSdkDefaultModelName), kPrtOk);
  devices.SetProtocol(kProtocolTspl);
  devices.device()->setPrinterHandle(f.printers.TsplGetPrinter());
  EXPECT_EQ(devices.device()->openPort("USB"), kPrtOk);
  EXPECT_EQ(devices.device()->openPort("USB"), kPrtOk);
  // Both opens of the handle-bound device succeed and each really opens the transport, so the
  // device does not hold a USB port.
  EXPECT_EQ(f.transports.opens(), 2);
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

// Only the ids and the printer-class flag vary; bus, address and device path are the same in every
// entry.
UsbDeviceEntry usbDevice(std::uint16_t vendor, std::uint16_t product, bool printer) {
  return UsbDeviceEntry{.bus = 1,
                        .address = 2,
                        .vendorId = vendor,
                        .productId = product,
                        .printerClass = printer,
                        .devicePath = "/dev/bus/usb/001/002"};
}

// An empty list or a list with no printer-class device gives nullopt. A printer with
// kVornUsbVendorId wins even when listed second. A matching vendor id without the printer class is
// skipped in favour of any other printer. The result is formatted as VID_xxxx&PID_xxxx in
// upper-case hex.
TEST(AttachedPrinterIdentity, TheMakersPrinterFirstThenAnyPrinter) {
  EXPECT_EQ(AttachedPrinterIdentity({}), std::nullopt);
  EXPECT_EQ(AttachedPrinterIdentity({usbDevice(0x1D6B, 0x0002, false)}), std::nullopt);
  EXPECT_EQ(AttachedPrinterIdentity({usbDevice(0x04B8, 0x0E15, true), usbDevice(kVornUsbVendorId, 0x00A1, true)}),
            "VID_2E7C&PID_00A1");
  EXPECT_EQ(AttachedPrinterIdentity({usbDevice(kVornUsbVendorId, 0x00A1, false), usbDevice(0x04B8, 0x0E15, true)}),
            "VID_04B8&PID_0E15");
}

TEST(TsplGetSerial, AsksTheOpenPortForTheProductionData) {
  PrinterLibFixture f;
  f.engine.setValue("factory_produce_time", "20261213");
  ASSERT_EQ(f.printers.TsplCreatePrinter(kSdkDefaultModelName), kPrtOk);
  ASSERT_EQ(f.printers.TsplOpenPort("USB"), kPrtOk);
  std::array<std::uint8_t, 32> buffer{};
  EXPECT_EQ(f.printers.TsplGetSerial(buffer), kPrtOk);
  // The engine's factory_produce_time value comes back through the open port into the
  // zero-initialized buffer.
  EXPECT_EQ(BytesToText(buffer, buffer.size()), "20261213");
}

}  // namespace
}  // namespace vorn
