/*
 * Finds the program's data and per-user folders on Linux. ExecutableDir locates the binary through
 * /proc/self/exe, InstalledDataDir switches to a share folder when the binary's own folder has no
 * "files" folder, and FromProcess combines these with environment variables into an AppPaths.
 */
#include "core/app_paths.h"

#include <cstdlib>
#include <filesystem>

#include "core/file_system.h"

namespace vorn {

namespace {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

std::string homeFolder() {
  const std::string home = environment("HOME");
  return home.empty() ? std::string("/tmp") : home;
}

// The first non-empty source wins: with VORN_SYSROOT unset and XDG_STATE_HOME set to "/s", the
// state folder is "/s/vorn-utility".
std::string firstSet(const std::string& preferred, const std::string& xdg, const std::string& xdgSuffix,
                     const std::string& homeFallback) {
  if (!preferred.empty()) {
    return WithTrailingSlash(preferred);
  }
  if (!xdg.empty()) {
    return WithTrailingSlash(xdg + xdgSuffix);
  }
  return WithTrailingSlash(homeFolder() + homeFallback);
}

}  // namespace

std::string ExecutableDir() {
  std::error_code error;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    // When the link cannot be read, the working folder is used; a failure there too leaves an
    // empty path.
    return WithTrailingSlash(std::filesystem::current_path(error).string());
  }
  return WithTrailingSlash(program.parent_path().string());
}

std::string InstalledDataDir(const std::string& binDir) {
  // An empty result means exeDir stays the binary's own folder.
  if (FolderExists(binDir + "files")) {
    return {};
  }
  // For binDir "/usr/bin/", lexical normalising removes "bin/.." and gives
  // "/usr/share/vorn-utility" with a trailing slash.
  const std::string dataDir =
      WithTrailingSlash(std::filesystem::path(binDir + "../share/vorn-utility").lexically_normal().string());
  return FolderExists(dataDir + "files") ? dataDir : std::string();
}

AppPaths AppPaths::FromProcess() {
  AppPaths paths;
  paths.exeDir = ExecutableDir();
  if (const std::string dataDir = InstalledDataDir(paths.exeDir); !dataDir.empty()) {
    paths.exeDir = dataDir;
    paths.installed = true;
  }
  paths.systemRoot = firstSet(environment("VORN_SYSROOT"), environment("XDG_STATE_HOME"), "/vorn-utility",
                              "/.local/state/vorn-utility");
  // The empty suffix uses XDG_DATA_HOME as it stands.
  paths.localAppData = firstSet(environment("LOCALAPPDATA"), environment("XDG_DATA_HOME"), "", "/.local/share");
  return paths;
}

}  // namespace vorn
