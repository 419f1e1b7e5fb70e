/*
 * Tests ChoosePrinterInterface, which picks, from a list of interface settings, the one the
 * transport should claim. Also checks that the libusb-backed transport, on a machine with no USB
 * printer, reports not found without sleeping and refuses I/O while closed. Setting builds a
 * candidate with both bulk endpoints by default, so each case only spells out what differs.
 */
#include "device/usb_libusb_link.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "core/clock.h"
#include "device/result_codes.h"
#include "device/usb_devices.h"
#include "device/usb_ids.h"
#include "device/usb_transport.h"

namespace vorn {
namespace {

constexpr std::uint16_t kVorn = kVornUsbVendorId;
constexpr std::uint16_t kOther = 0x04B8;
constexpr int kPrinter = kUsbPrinterClass;
constexpr int kHid = 3;
constexpr int kStorage = 8;
constexpr int kVendorSpecific = 255;
constexpr std::uint8_t kOut = 0x01;
constexpr std::uint8_t kIn = 0x82;
constexpr std::nullopt_t kNone = std::nullopt;

// Arguments in order: device index, vendor id, interface number, alternate setting, class, OUT
// endpoint, IN endpoint; kNone for an endpoint marks it as missing.
UsbInterfaceCandidate Setting(std::size_t device, std::uint16_t vendorId, int number, int alt, int interfaceClass,
                              std::optional<std::uint8_t> out = kOut, std::optional<std::uint8_t> in = kIn) {
  return {device, vendorId, number, alt, interfaceClass, out, in};
}

struct ChoiceCase {
  const char* name;
  std::vector<UsbInterfaceCandidate> candidates;
  // The index in candidates of the setting that must be chosen, or none.
  std::optional<std::size_t> chosen;

  friend void PrintTo(const ChoiceCase& entry, std::ostream* out) { *out << entry.name; }
};

class UsbInterfaceChoiceTest : public testing::TestWithParam<ChoiceCase> {};

TEST_P(UsbInterfaceChoiceTest, ChoosesThePrinterInterface) {
  EXPECT_EQ(ChoosePrinterInterface(GetParam().candidates), GetParam().chosen);
}

// The cases fix the order of preference. A printer-class setting with an OUT endpoint is required.
// A device with the vendor id kVorn beats earlier devices from other vendors. Within a device the
// first printer interface wins, and among its settings one with an IN endpoint is preferred. A
// setting of another interface never takes that place.
INSTANTIATE_TEST_SUITE_P(
    Devices, UsbInterfaceChoiceTest,
    testing::Values(
        ChoiceCase{"NothingAttached", {}, kNone},
        ChoiceCase{"NoPrinterClass", {Setting(0, kVorn, 0, 0, kHid), Setting(1, kOther, 0, 0, kStorage)}, kNone},
        ChoiceCase{"PrinterThatCannotTakeData", {Setting(0, kVorn, 0, 0, kPrinter, kNone, kIn)}, kNone},
        ChoiceCase{
            "FirstPrinterWhenNoneIsVorn",
            {Setting(0, kOther, 0, 0, kHid), Setting(1, kOther, 0, 0, kPrinter), Setting(2, kOther, 0, 0, kPrinter)},
            1},
        ChoiceCase{
            "VornBeforeEarlierPrinters", {Setting(0, kOther, 0, 0, kPrinter), Setting(1, kVorn, 0, 0, kPrinter)}, 1},
        ChoiceCase{"FirstPrinterInterfaceOfTheDevice",
                   {Setting(0, kVorn, 0, 0, kVendorSpecific), Setting(0, kVorn, 1, 0, kPrinter),
                    Setting(0, kVorn, 2, 0, kPrinter)},
                   1},
        ChoiceCase{"SettingThatCanAnswer",
                   {Setting(0, kVorn, 0, 0, kPrinter, kOut, kNone), Setting(0, kVorn, 0, 1, kPrinter),
                    Setting(0, kVorn, 1, 0, kPrinter)},
                   1},
        ChoiceCase{"OneWayPrinter", {Setting(0, kVorn, 0, 0, kPrinter, kOut, kNone)}, 0},
        ChoiceCase{"AnsweringSettingOfAnotherInterfaceDoesNotCount",
                   {Setting(0, kVorn, 0, 0, kPrinter, kOut, kNone), Setting(0, kVorn, 1, 0, kPrinter),
                    Setting(1, kVorn, 0, 0, kPrinter)},
                   0}),
    [](const testing::TestParamInfo<ChoiceCase>& test) { return std::string(test.param.name); });

// On a machine without a USB printer (a build machine), opening "USB" says so
// plainly, and the closed port refuses reads and writes.
TEST(UsbTransportTest, NoPrinterAttachedIsNotFound) {
  const auto devices = ListUsbDevices();
  // Skips rather than fails when a printer-class device is attached, since the open would then
  // find it.
  if (std::any_of(devices.begin(), devices.end(), [](const UsbDeviceEntry& device) { return device.printerClass; })) {
    GTEST_SKIP() << "a USB printer is attached";
  }
  VirtualClock clock;
  // The virtual clock records sleeps instead of waiting, so the check below shows that not found
  // comes without any retry delay.
  UsbTransport port(clock, std::make_unique<LibusbLinkOpener>(clock));
  EXPECT_EQ(port.open(), kPrtPortNotFound);
  // rfind at position 0 checks that the text starts with this phrase.
  EXPECT_EQ(port.lastError().rfind("USB: no USB printer found", 0), 0u) << port.lastError();
  EXPECT_TRUE(clock.sleeps().empty());

  std::vector<std::uint8_t> buffer(16);
  std::size_t count = 99;
  EXPECT_EQ(port.write(buffer, count), kPrtNotOpen);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(port.read(buffer, count, kPortReadTiming, std::nullopt), kPrtNotOpen);
  EXPECT_EQ(count, 0u);
  // Closing a port that never opened, then opening again, gives the same not-found result.
  port.close();
  EXPECT_EQ(port.open(), kPrtPortNotFound);
}

}  // namespace
}  // namespace vorn
