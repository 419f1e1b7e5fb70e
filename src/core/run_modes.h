#pragma once

#include <cstdint>

namespace vorn {

// The tool kinds: 1 the mobile-printer tool, 2 the label-printer tool (this program).
constexpr int kToolKindMobile = 1;
constexpr int kToolKindLabel = 2;

// The run modes, fixed before the first window exists. Only DebugMode may still
// change later, from false to true (see IsDebugMode).
struct RunModes {
  int ToolKind = kToolKindLabel;
  bool DebugMode = false;
  bool FactoryMode = false;
  // Byte 15 of every binary key record: 1 normally, 0 in factory mode.
  std::uint8_t KeyRecordMode = 1;
  bool ProgrammerSwitch = false;
};

}  // namespace vorn
