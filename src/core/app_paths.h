#pragma once

#include <string>

namespace vorn {

// Where the program lives and where its per-machine and per-user state goes on
// this system. Every folder ends with "/".
//  - exeDir: the folder of the program file; the data files are in exeDir + "files/".
//  - systemRoot: the place of the marker files and the debug logs. It stands for
//    the system drive root of the desktop edition, so nothing needs root rights:
//    $VORN_SYSROOT, else $XDG_STATE_HOME/vorn-utility, else ~/.local/state/vorn-utility.
//  - localAppData: the base of the per-user folder: $LOCALAPPDATA, else
//    $XDG_DATA_HOME, else ~/.local/share.
struct AppPaths {
  std::string exeDir;
  std::string systemRoot;
  std::string localAppData;

  // The paths of the running program in the current environment.
  static AppPaths FromProcess();
};

// The folder of the running program file, from /proc/self/exe.
std::string ExecutableDir();

}  // namespace vorn
