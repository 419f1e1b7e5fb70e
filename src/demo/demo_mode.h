#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorn::demo {

// The command-line switch of demo mode.
inline constexpr std::string_view kDemoSwitch = "--demo";
// The catalogue text put after the main window's caption in demo mode.
inline constexpr const char* kDemoCaptionKey = "FormMain_Label_DemoCaption";

// True when the program was started in demo mode (`arguments`: program path
// at index 0, as the start-up sequence receives them).
[[nodiscard]] bool IsDemoRun(const std::vector<std::string>& arguments);

// The arguments with the demo switch moved to the end, once: the interface
// language switch is honoured only as the first argument, and "--demo -EN"
// must still start in English.
std::vector<std::string> WithDemoSwitchLast(std::vector<std::string> arguments);

// The main window's caption in demo mode: the caption, a blank and the demo
// text; the caption alone when the catalogue has no demo text.
std::string DemoWindowCaption(const std::string& caption, const std::string& demoText);

}  // namespace vorn::demo
