#pragma once

#include <string>

namespace vorn {

// The compiled-in model lists that choose between variants of the option
// lists. Each is a model list (",A,B,"; empty means no model) filled by the
// caller from the product data; the names say the role.
struct ChoiceModelLists {
  // Base models (`PrtBasName`) of the advanced settings whose mode choice is
  // "Lang_All_00010006_15"/"Lang_All_00010006_14" instead of the plug-in's modes.
  std::string advancedSettingsModeModels{};
  // Printer-list names (`PrtDefName`) whose count choice reaches 255 instead of 127.
  std::string countTo255Models{};
  // Base models (`PrtBasName`) whose highest print speed is 4 whatever the type list says.
  std::string printSpeed4Models{};
  // One further model name (the model the speed list is filled for, compared
  // exactly) whose highest print speed is 4; empty means none.
  std::string printSpeed4Model{};
  // Base models (`PrtBasName`) whose Rowan code-page choice uses table A; then table B.
  std::string rowanCodePageTableAModels{};
  std::string rowanCodePageTableBModels{};
};

// The lists of the shipped product data.
ChoiceModelLists ProductChoiceModelLists();

}  // namespace vorn
