#pragma once

#include <string_view>
#include <vector>

#include "config/data_files.h"

namespace vorn {

// What decides the main window's function buttons for the selected printer.
struct ButtonContext {
  std::string_view prtDefName;
  std::string_view prtBasName;
  int commandTestOverride = 0;  // of the model function object: 1 show, 2 hide
  int frontLearnOverride = 0;
  bool debugMode = false;
};

// The function buttons the main window shows, by control name, in grid order.
std::vector<std::string_view> ShownFunctionButtons(const ButtonContext& context, FilesIni& files);

// What each function button opens or does, for listings.
std::string_view FunctionButtonPurpose(std::string_view button);

}  // namespace vorn
