/*
 * Tests ComPortRegistry, which gives device paths COM numbers stored as COMn=path lines in the
 * [ComPorts] section of an ini file. A new device takes the lowest free number up to
 * kMaxComNumber. A device reached through a by-id link is stored under that link, so it keeps its
 * number when the kernel renames it. When the file cannot be read or written, numbers still work
 * for the session without touching the file. addDevice accepts only character devices, and
 * listPorts shows only the devices present now.
 */
#include "device/com_registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>

#include "device/pty_pair.h"
#include "support/temp_dir.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

class ComPortRegistryTest : public testing::Test {
 protected:
  // Each call builds a fresh registry on the same IniFiles and by-id folder, which stands for a
  // restart when the file is the same.
  ComPortRegistry registryAt(const fs::path& file) { return ComPortRegistry(ini_, file.string(), byIdDir()); }
  std::string byIdDir() const { return (dir_ / "by-id").string() + "/"; }
  fs::path file() const { return dir_ / "ComPorts.ini"; }

  test::TempDir dir_;
  IniFiles ini_;
  // Declared after dir_ and ini_, so both exist when this initialiser runs.
  ComPortRegistry registry_ = registryAt(file());
};

TEST_F(ComPortRegistryTest, NumbersStayWithTheirDevicesAcrossInstances) {
  // Numbers are given in order of first request from 1, and a repeated request returns the same
  // number.
  EXPECT_EQ(registry_.numberFor("/dev/ttyS0"), 1);
  EXPECT_EQ(registry_.numberFor("/dev/ttyUSB0"), 2);
  EXPECT_EQ(registry_.numberFor("/dev/ttyS0"), 1);

  // A new instance reads the numbers back from the file.
  ComPortRegistry later = registryAt(file());
  EXPECT_EQ(later.numberFor("/dev/ttyUSB0"), 2);
  EXPECT_EQ(later.numberFor("/dev/ttyACM0"), 3);
  EXPECT_EQ(later.devicePathFor(1), "/dev/ttyS0");
  EXPECT_EQ(later.devicePathFor(3), "/dev/ttyACM0");
  EXPECT_EQ(ini_.ReadIniValue(file().string(), "ComPorts", "COM2"), "/dev/ttyUSB0");
}

TEST_F(ComPortRegistryTest, NumbersWithoutDeviceAreNotFound) {
  registry_.numberFor("/dev/ttyS0");
  // Zero, negative, unassigned (2) and above-maximum numbers all give nullopt.
  for (const int number : {0, -1, 2, ComPortRegistry::kMaxComNumber + 1}) {
    EXPECT_EQ(registry_.devicePathFor(number), std::nullopt) << number;
  }
}

TEST_F(ComPortRegistryTest, NewDevicesTakeTheFirstFreeNumber) {
  // A CRLF file with a gap at COM2.
  test::WriteFile(file(), "[ComPorts]\r\nCOM1=/dev/ttyS0\r\nCOM3=/dev/ttyS1\r\n");
  // The gap is filled first; after 3 the next free number is 4.
  EXPECT_EQ(registry_.numberFor("/dev/ttyUSB0"), 2);
  EXPECT_EQ(registry_.numberFor("/dev/ttyUSB1"), 4);
  EXPECT_EQ(registry_.numberFor("/dev/ttyS1"), 3);
  // New entries are appended in assignment order, and existing lines and CRLF line ends are kept.
  EXPECT_EQ(test::ReadFile(file()),
            "[ComPorts]\r\nCOM1=/dev/ttyS0\r\nCOM3=/dev/ttyS1\r\nCOM2=/dev/ttyUSB0\r\nCOM4=/dev/ttyUSB1\r\n");
}

TEST_F(ComPortRegistryTest, AllNumbersTakenGivesNone) {
  std::string content = "[ComPorts]\n";
  // Every number from 1 to kMaxComNumber is taken.
  for (int number = 1; number <= ComPortRegistry::kMaxComNumber; ++number) {
    content += "COM" + std::to_string(number) + "=/dev/ttyX" + std::to_string(number) + "\n";
  }
  test::WriteFile(file(), content);
  // A known device is still found, but a new one gets nullopt.
  EXPECT_EQ(registry_.numberFor("/dev/ttyX7"), 7);
  EXPECT_EQ(registry_.numberFor("/dev/ttyUSB0"), std::nullopt);
}

// A USB adapter is kept under its /dev/serial/by-id/ link, so it keeps its
// number when it comes back under another device name.
TEST_F(ComPortRegistryTest, UsbAdapterKeepsItsNumberUnderAnotherDeviceName) {
  test::PtyPair first;
  test::PtyPair second;
  const fs::path link = dir_ / "by-id" / "usb-Vorn_USB_Serial_A1B2C3-if00-port0";
  fs::create_directories(link.parent_path());
  fs::create_symlink(first.slavePath(), link);

  EXPECT_EQ(registry_.numberFor(first.slavePath()), 1);
  // The stored path is the by-id link, not the pseudo-terminal it resolves to.
  EXPECT_EQ(registry_.devicePathFor(1), link.string());

  fs::remove(link);
  // The link now leads to the second terminal, which therefore keeps number 1. The first terminal
  // is no longer linked, so it counts as a new device, takes 2 and is stored under its plain path.
  fs::create_symlink(second.slavePath(), link);
  EXPECT_EQ(registry_.numberFor(second.slavePath()), 1);
  EXPECT_EQ(registry_.numberFor(first.slavePath()), 2);
  EXPECT_EQ(registry_.devicePathFor(2), first.slavePath());
}

// The name labels the parameter in output and names the instantiated test.
struct UnusableFileCase {
  const char* name;
  // Makes the registry file unusable; returns its path.
  fs::path (*prepare)(const test::TempDir& dir);

  friend void PrintTo(const UnusableFileCase& entry, std::ostream* out) { *out << entry.name; }
};

// The file cannot take the numbers: they still work, and stay distinct, for the session.
class ComPortRegistryUnusableFileTest : public ComPortRegistryTest,
                                        public testing::WithParamInterface<UnusableFileCase> {};

TEST_P(ComPortRegistryUnusableFileTest, NumbersStayDistinctForTheSession) {
  const fs::path path = GetParam().prepare(dir_);
  // The content before is compared after use to show the registry wrote nothing.
  const std::string before = test::ReadFile(path);
  ComPortRegistry registry = registryAt(path);

  EXPECT_EQ(registry.numberFor("/dev/ttyS0"), 1);
  EXPECT_EQ(registry.numberFor("/dev/ttyUSB0"), 2);
  EXPECT_EQ(registry.numberFor("/dev/ttyS0"), 1);
  EXPECT_EQ(registry.devicePathFor(2), "/dev/ttyUSB0");
  // Numbers lived only in memory; the file is unchanged.
  EXPECT_EQ(test::ReadFile(path), before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ComPortRegistryUnusableFileTest,
    testing::Values(UnusableFileCase{"BrokenEncoding",
                                     [](const test::TempDir& dir) {
                                       // A NUL byte: neither UTF-8 text nor the ANSI code page.
                                       static constexpr char kBytes[] = "[ComPorts]\nCOM1=/dev/ttyS4\0\n";
                                       const fs::path path = dir / "ComPorts.ini";
                                       // sizeof - 1 drops the literal's terminator but keeps the
                                       // embedded NUL.
                                       test::WriteFile(path, std::string(kBytes, sizeof kBytes - 1));
                                       return path;
                                     }},
                    UnusableFileCase{"FolderMissing",
                                     [](const test::TempDir& dir) { return dir / "missing" / "ComPorts.ini"; }}),
    [](const testing::TestParamInfo<UnusableFileCase>& test) { return std::string(test.param.name); });

TEST_F(ComPortRegistryTest, OperatorNamedDevicesMustBeCharacterDevices) {
  test::PtyPair pty;
  const fs::path link = dir_ / "printer-tty";
  fs::create_symlink(pty.slavePath(), link);
  test::WriteFile(dir_ / "plain-file", "");

  // A directory, a regular file and a missing path are all refused, and nothing is written to the
  // file.
  EXPECT_EQ(registry_.addDevice(dir_.path().string()), std::nullopt);
  EXPECT_EQ(registry_.addDevice((dir_ / "plain-file").string()), std::nullopt);
  EXPECT_EQ(registry_.addDevice((dir_ / "missing").string()), std::nullopt);
  EXPECT_FALSE(fs::exists(file()));

  EXPECT_EQ(registry_.addDevice(pty.slavePath()), 1);
  // A link to the same terminal gets its own number, 2, because the identity is the path as given;
  // repeating the plain path returns 1.
  EXPECT_EQ(registry_.addDevice(link.string()), 2);
  EXPECT_EQ(registry_.addDevice(pty.slavePath()), 1);
  EXPECT_EQ(registry_.devicePathFor(2), link.string());
}

TEST_F(ComPortRegistryTest, ListShowsPresentDevicesWithDistinctNumbers) {
  auto pty = std::make_unique<test::PtyPair>();
  const std::string slave = pty->slavePath();
  // The operator names the terminal through a link of its own: once the link
  // is gone the device is gone, whatever terminal another process opens next
  // under the same /dev/pts number.
  const fs::path link = dir_ / "printer-tty";
  fs::create_symlink(slave, link);
  // An absent device is registered so the listing must skip it.
  registry_.numberFor("/dev/vorn-test-absent-tty");
  const int number = *registry_.addDevice(link.string());

  const auto ports = registry_.listPorts();
  const auto listed =
      std::find_if(ports.begin(), ports.end(), [&](const ComPortEntry& port) { return port.number == number; });
  ASSERT_NE(listed, ports.end());
  // devicePath is the resolved terminal, and identity is the operator's link, which devicePathFor
  // returns too.
  EXPECT_EQ(listed->devicePath, slave);
  EXPECT_EQ(listed->identity, link.string());
  EXPECT_EQ(listed->description, "pseudo-terminal");
  std::set<int> numbers;
  for (const ComPortEntry& port : ports) {
    EXPECT_NE(port.devicePath, "/dev/vorn-test-absent-tty");
    EXPECT_TRUE(numbers.insert(port.number).second) << "COM" << port.number << " listed twice";
    EXPECT_EQ(registry_.devicePathFor(port.number), port.identity);
  }
  EXPECT_TRUE(std::is_sorted(ports.begin(), ports.end(), [](const ComPortEntry& left, const ComPortEntry& right) {
    return left.number < right.number;
  }));

  // Once the terminal is closed and the link removed, the entry leaves the listing, but its number
  // stays mapped to the link.
  pty.reset();
  fs::remove(link);
  const auto after = registry_.listPorts();
  EXPECT_TRUE(
      std::none_of(after.begin(), after.end(), [&](const ComPortEntry& port) { return port.number == number; }));
  EXPECT_EQ(registry_.devicePathFor(number), link.string());
}

}  // namespace
}  // namespace vorn
