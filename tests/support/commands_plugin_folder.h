#pragma once

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace vorn::test {

// A scratch program folder with a commands plug-in in place: the test plug-in
// `pluginName` (built as libNAME.so beside the tests) copied to
// PrtDll/PrtCommandsDll.so. Each folder gets its own copy, so every test talks
// to a freshly loaded plug-in.
class CommandsPluginFolder {
 public:
  // An empty `pluginName` leaves the plug-in folder empty.
  explicit CommandsPluginFolder(const std::string& pluginName = "");

  std::string exeDir() const { return folder_.dir(); }
  std::filesystem::path pluginPath() const;

 private:
  TempDir folder_;
};

}  // namespace vorn::test
