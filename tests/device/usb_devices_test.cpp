/*
 * Checks the helpers that describe USB devices: the VID/PID identity text, the device node path,
 * and the agreement of the enumeration functions with their own count. It also checks that the
 * packaged udev rule grants access to devices with the vendor id the code looks for. The
 * enumeration test has to hold on any machine, with devices attached or not.
 */
#include "device/usb_devices.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <regex>
#include <string>

#include "device/usb_ids.h"
#include "support/temp_dir.h"

namespace vorn {
namespace {

// A vendor id and a product id, and the identity text they must format to.
struct IdentityCase {
  std::uint16_t vendorId;
  std::uint16_t productId;
  const char* text;

  friend void PrintTo(const IdentityCase& identity, std::ostream* out) { *out << identity.text; }
};

class UsbIdentityTextTest : public testing::TestWithParam<IdentityCase> {};

TEST_P(UsbIdentityTextTest, FourUpperCaseDigitsEach) {
  EXPECT_EQ(UsbIdentityText(GetParam().vendorId, GetParam().productId), GetParam().text);
}

// The cases cover lowercase input digits, zero padding and the largest ids; each id must come out
// as exactly four uppercase hex digits.
INSTANTIATE_TEST_SUITE_P(Devices, UsbIdentityTextTest,
                         testing::Values(IdentityCase{kVornUsbVendorId, 0x0001, "VID_2E7C&PID_0001"},
                                         IdentityCase{0x0a5f, 0x00d1, "VID_0A5F&PID_00D1"},
                                         IdentityCase{0x0000, 0x0000, "VID_0000&PID_0000"},
                                         IdentityCase{0xFFFF, 0xabcd, "VID_FFFF&PID_ABCD"}));

TEST(UsbDevicesTest, DevicePathHasThreeDigitBusAndAddress) {
  // Bus and address are zero-padded to three digits, so bus 1 with address 5 becomes 001/005.
  EXPECT_EQ(UsbDevicePath(1, 5), "/dev/bus/usb/001/005");
  EXPECT_EQ(UsbDevicePath(12, 127), "/dev/bus/usb/012/127");
}

// Whatever is attached (nothing, on a build machine), the listing holds
// together: every index up to the count has an identity text, none after it.
TEST(UsbDevicesTest, EnumerationMatchesItsCount) {
  const int count = DevInfo_UsbDevCount();
  ASSERT_GE(count, 0);
  const std::regex identity("VID_[0-9A-F]{4}&PID_[0-9A-F]{4}");
  for (int index = 0; index < count; ++index) {
    EXPECT_TRUE(std::regex_match(DevInfo_UsbDevInfo_VidPid(index), identity)) << index;
  }
  // Indexes out of range, one past the end or negative, give an empty string rather than failing.
  EXPECT_EQ(DevInfo_UsbDevInfo_VidPid(count), "");
  EXPECT_EQ(DevInfo_UsbDevInfo_VidPid(-1), "");
  const std::regex node("/dev/bus/usb/[0-9]{3}/[0-9]{3}");
  for (const UsbDeviceEntry& device : ListUsbDevices()) {
    EXPECT_TRUE(std::regex_match(device.devicePath, node)) << device.devicePath;
  }
}

// The udev rule must grant the devices of the vendor id the code looks for.
TEST(UsbDevicesTest, UdevRuleGrantsTheMakersDevices) {
  const std::string rules = test::ReadFile(std::string(VORN_SOURCE_DIR) + "/packaging/60-vorn-printers.rules");
  char vendor[5];
  // Four lowercase hex digits, the form the rule file's idVendor match is written in; the buffer
  // holds those four and the terminator.
  std::snprintf(vendor, sizeof vendor, "%04x", kVornUsbVendorId);
  const std::string grant = R"(TAG+="uaccess", GROUP="lp", MODE="0660")";
  EXPECT_NE(rules.find(std::string(R"(SUBSYSTEM=="usb", ENV{DEVTYPE}=="usb_device", ATTR{idVendor}==")") + vendor +
                       "\", " + grant),
            std::string::npos)
      << rules;
  // The USB printer-class lp nodes need the same grant as the raw usb_device node, with the same
  // vendor match.
  EXPECT_NE(rules.find(std::string(R"(SUBSYSTEM=="usbmisc", KERNEL=="lp[0-9]*", ATTRS{idVendor}==")") + vendor +
                       "\", " + grant),
            std::string::npos)
      << rules;
}

}  // namespace
}  // namespace vorn
