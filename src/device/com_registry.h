#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "config/ini_file_access.h"

namespace vorn {

// A serial device that is present now, with its COM number.
struct ComPortEntry {
  int number = 0;           // n of "COMn"
  std::string devicePath;   // the device node, e.g. /dev/ttyUSB0 (symbolic links resolved)
  std::string identity;     // what the registry keeps for the number (see ComPortRegistry)
  std::string description;  // the device's own description, for the operator
};

// The COM numbers of the machine's serial devices.
//
// Printer-list entries name serial ports "COMn". Linux names them by driver
// and order of appearance (ttyS0, ttyUSB0, ttyACM1), and a USB adapter may come
// back under another name after re-plugging. So every device gets a number the
// first time it is seen, and keeps it: the numbers are kept in an INI file
// in the per-user folder, section "ComPorts", one key per number:
//
//   [ComPorts]
//   COM1=/dev/ttyS0
//   COM2=/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0
//   COM3=/dev/pts/4
//
// The value is the device's identity: the /dev/serial/by-id/ link of a USB
// adapter when udev made one (it names the adapter by its serial number, so it
// survives re-plugging), else the device path. Opening the identity opens the
// device. Numbers are never given to another device; free numbers are used
// from 1 upwards.
//
// Devices come from libserialport's port list (ttyS*, ttyUSB*, ttyACM*,
// ttyAMA* and the other serial drivers it knows) and from pseudo-terminals
// that the operator names (addDevice), such as those of the virtual printer.
//
// When the file cannot be written (a folder that does not exist, a file in a
// broken encoding), numbers given in this session are kept in memory, so they
// stay distinct until the program ends.
//
// Safe to use from several threads.
class ComPortRegistry {
 public:
  // COM numbers run from 1 to this, as on the systems whose port names the
  // printer list uses.
  static constexpr int kMaxComNumber = 256;
  static constexpr const char* kSection = "ComPorts";

  // `filePath`: the INI file, normally "ComPorts.ini" in the per-user folder.
  // `serialByIdDir`: where udev keeps the stable links of USB serial adapters.
  ComPortRegistry(IniFiles& ini, std::string filePath, std::string serialByIdDir = "/dev/serial/by-id/");

  // The number of the device at `devicePath`, given now when the device has
  // none. Nothing when all numbers are taken.
  std::optional<int> numberFor(const std::string& devicePath);
  // What to open for "COMn": the identity kept for the number; nothing when no
  // device has the number.
  std::optional<std::string> devicePathFor(int number);
  // The serial devices present now, by number; devices seen for the first time
  // get their numbers here.
  std::vector<ComPortEntry> listPorts();
  // Registers a device the operator names, such as a pseudo-terminal
  // (/dev/pts/N) or a link to one: its number. Nothing when the path is not a
  // character device (or all numbers are taken).
  std::optional<int> addDevice(const std::string& path);

 private:
  // The identity kept for `devicePath` (see the class comment).
  std::string identityOf(const std::string& devicePath) const;
  // Every number with its identity, from the file and from this session. Called with mutex_ held.
  std::map<int, std::string> entries();
  std::optional<int> numberForIdentity(const std::string& identity);

  IniFiles& ini_;
  const std::string filePath_;
  const std::string serialByIdDir_;
  std::mutex mutex_;
  std::map<int, std::string> unsaved_;  // numbers the file could not take
};

}  // namespace vorn
