#pragma once

#include <span>
#include <string>
#include <string_view>

#include "config/data_files.h"

namespace vorn {

// The printer type list: one section whose keys are feature switches and whose
// values are model lists.
inline constexpr const char* kTypeListFileName = "PrinterTypeList_Label.ini";
inline constexpr const char* kTypeListSection = "ParameterSet";

// Completes the keys of the type list that have a compiled-in list
// (TypeListCompletions): the value read from the file followed by the
// compiled-in list, so the file can add models but never remove the program's
// own. Every other key reads as the file has it.
class TypeListHook : public FilesIniHook {
 public:
  [[nodiscard]] bool handles(const FilesIniRead& read) const override;
  std::string read(const FilesIniRead& read, IniFiles& plain, const std::string& path) override;
};

// Every key of the type list the program asks, in the order of the shipped file.
std::span<const std::string_view> TypeListKeys();

// A feature switch of the type list (through the hooks of `files`).
std::string ReadTypeListKey(FilesIni& files, std::string_view key);

}  // namespace vorn
