#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "models/commands_plugin.h"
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

// Two commands plug-ins side by side: none at all, and the full test plug-in
// (it answers 1 for "0135000052" and "0142031006", 2 for "0142031002").
class AbsentAndFullPlugin : public testing::Test {
 protected:
  void SetUp() override {
    absent.LoadCommandsPlugin();
    ASSERT_TRUE(full.LoadCommandsPlugin());
  }

  CommandsPluginFolder bare;
  CommandsPluginFolder withPlugin{"commands_full_plugin"};
  CommandsPlugin absent{bare.exeDir()};
  CommandsPlugin full{withPlugin.exeDir()};
};

}  // namespace vorn::test
