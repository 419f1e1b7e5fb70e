/*
 * Copies a built test plug-in into a temporary program folder at the plug-in's relative path,
 * creating the parent folders first, or leaves the folder empty when no name is given.
 */
#include "support/commands_plugin_folder.h"

#include "models/commands_plugin.h"

namespace vorn::test {

CommandsPluginFolder::CommandsPluginFolder(const std::string& pluginName) {
  if (pluginName.empty()) return;
  std::filesystem::create_directories(pluginPath().parent_path());
  std::filesystem::copy_file(std::string(VORN_TEST_PLUGIN_DIR "lib").append(pluginName).append(".so"), pluginPath());
}

std::filesystem::path CommandsPluginFolder::pluginPath() const { return folder_ / CommandsPlugin::kRelativePath; }

}  // namespace vorn::test
