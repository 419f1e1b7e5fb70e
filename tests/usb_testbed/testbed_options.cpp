/*
 * Parses the test bed's arguments left to right into TestbedOptions and stops at "--", after which
 * every remaining argument belongs to the command. An unknown option, a missing value or a bad
 * fault returns nothing with `error` set. A repeated text option keeps its last value, and each
 * --fault is merged into the same UsbFaults.
 */
#include "usb_testbed/testbed_options.h"

namespace vorn::usbtest {

const char* const kTestbedUsage =
    "usage: vorn-usb-testbed [--model NAME] [--high-speed] [--serial TEXT] [--fault F]...\n"
    "                        [--journal FILE] [--events FILE] -- COMMAND ARGS...\n"
    "Runs COMMAND with an emulated Vorn USB printer plugged in.\n"
    "Faults: pull-after=N, stall-in[=K], stall-out[=K], hang[=K], busy=K, refuse-detach[=K]\n";

std::optional<TestbedOptions> ParseTestbedOptions(const std::vector<std::string>& arguments, std::string& error) {
  TestbedOptions options;
  std::size_t index = 0;
  // Returns the argument after `option` and moves `index` onto it, so the loop's increment skips
  // the value; a trailing "--model" has no value and sets the error.
  const auto value = [&](const std::string& option) -> std::optional<std::string> {
    if (index + 1 >= arguments.size()) {
      error = option + " needs a value";
      return std::nullopt;
    }
    return arguments[++index];
  };
  for (; index < arguments.size(); ++index) {
    const std::string& argument = arguments[index];
    if (argument == "--") {
      // Takes everything after "--" as the command, even arguments that look like options.
      options.command.assign(arguments.begin() + static_cast<std::ptrdiff_t>(index) + 1, arguments.end());
      break;
    }
    if (argument == "--high-speed") {
      options.highSpeed = true;
      continue;
    }
    std::string* text = argument == "--model"     ? &options.model
                        : argument == "--serial"  ? &options.serial
                        : argument == "--journal" ? &options.journalPath
                        : argument == "--events"  ? &options.eventsPath
                                                  : nullptr;
    if (text != nullptr) {
      const auto given = value(argument);
      if (!given) {
        return std::nullopt;
      }
      *text = *given;
      continue;
    }
    if (argument == "--fault") {
      const auto given = value(argument);
      if (!given) {
        return std::nullopt;
      }
      if (!AddFault(options.faults, *given)) {
        error = "unknown fault: " + *given;
        return std::nullopt;
      }
      continue;
    }
    error = "unknown option: " + argument;
    return std::nullopt;
  }
  // Also reached when the arguments end without "--", or with nothing after it.
  if (options.command.empty()) {
    error = "no command given after --";
    return std::nullopt;
  }
  return options;
}

}  // namespace vorn::usbtest
