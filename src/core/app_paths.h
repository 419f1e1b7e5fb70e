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
//  - installed: the program runs from an installation (<prefix>/bin with its
//    data files in <prefix>/share/vorn-utility/files/, no files/ beside it);
//    exeDir is then <prefix>/share/vorn-utility/. That folder is read-only,
//    so the files the program writes beside its data files are kept in the
//    per-user folder instead (see Folders).
struct AppPaths {
  std::string exeDir;
  std::string systemRoot;
  std::string localAppData;
  bool installed = false;

  // The paths of the running program in the current environment.
  static AppPaths FromProcess();
};

// The folder of the running program file, from /proc/self/exe.
std::string ExecutableDir();

// The data folder of a program installed in `binDir` (<prefix>/bin/):
// <prefix>/share/vorn-utility/, when it holds files/ and `binDir` does not;
// empty for a program run from its build or unpacked folder.
std::string InstalledDataDir(const std::string& binDir);

}  // namespace vorn
