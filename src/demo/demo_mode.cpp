/*
 * Handles the demo switch among the command-line arguments, never looking at index 0, the program
 * path.
 */
#include "demo/demo_mode.h"

#include <algorithm>

namespace vorn::demo {

bool IsDemoRun(const std::vector<std::string>& arguments) {
  return arguments.size() > 1 && std::find(arguments.begin() + 1, arguments.end(), kDemoSwitch) != arguments.end();
}

std::vector<std::string> WithDemoSwitchLast(std::vector<std::string> arguments) {
  if (!IsDemoRun(arguments)) {
    return arguments;
  }
  // Every copy of the switch is removed before one is appended: "prog --demo -EN --demo" becomes
  // "prog -EN --demo".
  arguments.erase(std::remove(arguments.begin() + 1, arguments.end(), kDemoSwitch), arguments.end());
  arguments.emplace_back(kDemoSwitch);
  return arguments;
}

std::string DemoWindowCaption(const std::string& caption, const std::string& demoText) {
  if (demoText.empty()) {
    return caption;
  }
  return std::string(caption).append(" ").append(demoText);
}

}  // namespace vorn::demo
