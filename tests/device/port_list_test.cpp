/*
 * Checks how the port listers build printer port names and detail entries from two sources: device
 * files written into a scratch device directory, and COM numbers held by a registry that stores
 * its data in an INI file in another temporary directory. ListPrinterPorts is asked for one kind
 * at a time. It returns the names and a nonePresent flag. ListPrinterPortDetails returns every
 * port with its device path and a description.
 */
#include "device/port_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "device/pty_pair.h"
#include "support/temp_dir.h"

namespace vorn {
namespace {

class PrinterPortListTest : public testing::Test {
 protected:
  test::TempDir dir_;
  IniFiles ini_;
  // Built from dir_ and ini_, so it must stay declared after them, because members are initialized
  // in declaration order. The by-id directory is passed with a trailing slash.
  ComPortRegistry registry_{ini_, (dir_ / "ComPorts.ini").string(), (dir_ / "by-id").string() + "/"};
  // Device files the listers scan are written here, kept apart from the registry's own files in
  // dir_.
  test::TempDir dev_;
};

TEST_F(PrinterPortListTest, ParallelPortsAsTheSystemNamesThem) {
  test::WriteFile(dev_ / "lp0", "");
  test::WriteFile(dev_ / "usb" / "lp0", "");
  // Both lp0 files count: the top-level one becomes LPT1: and the one under usb becomes LPT2:,
  // each with a trailing colon.
  EXPECT_EQ(ListPrinterPorts("LPT", registry_, dev_.dir()).names, (std::vector<std::string>{"LPT1:", "LPT2:"}));
}

TEST_F(PrinterPortListTest, SerialPortsCarryTheirRegisteredNumbers) {
  test::PtyPair pty;
  // value() stops the test if the registry refuses the pseudo-terminal, so the number used below
  // is always a real registration.
  const int number = registry_.addDevice(pty.slavePath()).value();
  const auto names = ListPrinterPorts("COM", registry_, dev_.dir()).names;
  EXPECT_NE(std::find(names.begin(), names.end(), "COM" + std::to_string(number) + ":"), names.end());
  // Every listed name is checked, not just the one added: each must have the form COMn:, appear
  // once, and have an n that the registry maps to a device path.
  for (const std::string& name : names) {
    ASSERT_TRUE(name.starts_with("COM") && name.ends_with(":")) << name;
    EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
    EXPECT_TRUE(registry_.devicePathFor(std::stoi(name.substr(3))).has_value()) << name;
  }
}

// None of a kind is not a system without ports: a parallel port is present.
TEST_F(PrinterPortListTest, KindsWithoutSystemListGiveNone) {
  test::WriteFile(dev_ / "lp0", "");
  // Kinds match exactly and by case: lower-case "com" and "lpt", the empty string and kinds with
  // no system list all give an empty list.
  for (const char* kind : {"TCPIP", "USB", "NET", "com", "lpt", ""}) {
    const PrinterPorts ports = ListPrinterPorts(kind, registry_, dev_.dir());
    EXPECT_EQ(ports.names, std::vector<std::string>()) << kind;
    EXPECT_FALSE(ports.nonePresent) << kind;
  }
}

TEST_F(PrinterPortListTest, DetailsNameEachPortWithItsDevice) {
  test::PtyPair pty;
  const int number = registry_.addDevice(pty.slavePath()).value();
  test::WriteFile(dev_ / "lp0", "");
  test::WriteFile(dev_ / "usb" / "lp0", "");

  const auto entries = ListPrinterPortDetails(registry_, dev_.dir());
  const auto has = [&](const PrinterPortEntry& wanted) {
    return std::any_of(entries.begin(), entries.end(), [&](const PrinterPortEntry& entry) {
      return entry.portName == wanted.portName && entry.devicePath == wanted.devicePath &&
             entry.description == wanted.description;
    });
  };
  EXPECT_TRUE(has({"COM" + std::to_string(number), pty.slavePath(), "pseudo-terminal"}));
  // The expected path is dev_.dir() with "lp0" appended directly, so dir() must end with a
  // separator.
  EXPECT_TRUE(has({"LPT1", dev_.dir() + "lp0", "parallel port"}));
  EXPECT_TRUE(has({"LPT2", dev_.dir() + "usb/lp0", "USB printer port"}));
  for (const PrinterPortEntry& entry : entries) {
    EXPECT_FALSE(entry.devicePath.empty()) << entry.portName;
  }
}

}  // namespace
}  // namespace vorn
