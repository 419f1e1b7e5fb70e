#pragma once

#include <optional>
#include <string>
#include <vector>

#include "usb_testbed/usb_faults.h"

namespace vorn::usbtest {

// The command line of vorn-usb-testbed:
// [--model NAME] [--high-speed] [--serial TEXT] [--fault F]... [--journal FILE]
// [--events FILE] -- COMMAND ARGS...
struct TestbedOptions {
  std::string model = "Hawthorn";
  bool highSpeed = false;
  std::string serial = "VT0000001";
  UsbFaults faults;
  // Every byte the printer received, appended as the virtual printer's
  // --journal does.
  std::string journalPath;
  // What the emulated printer saw happen (see EventLog).
  std::string eventsPath;
  std::vector<std::string> command;
};

// Nothing, with `error` set, when the arguments are not a test bed's.
std::optional<TestbedOptions> ParseTestbedOptions(const std::vector<std::string>& arguments, std::string& error);

extern const char* const kTestbedUsage;

}  // namespace vorn::usbtest
