#pragma once

#include <string>

#include "core/app_paths.h"

namespace vorn {

// The program's folders, all ending with "/" and built by plain concatenation.
struct Folders {
  std::string ExeDir;
  std::string FilesDir;  // ExeDir + "files/": every data file of the program
  // FilesDir + "icon.svg": the window icon. It travels with the data files, so
  // a program folder made from a copy of files/ has it as well.
  std::string IconPath;
  std::string PluginDir;  // ExeDir + "PrtDll/": the optional plug-ins

  // The files the program writes beside its data files: there when it runs
  // from its build or unpacked folder, in the per-user folder when it is
  // installed, since an installed program folder is read-only.
  std::string ConvertedImagePath;  // "CBT.bmp": scratch bitmap of image downloads
  std::string PrinterListPath;     // FilesDir + "PrinterList.txt", or the per-user one
  std::string PgmOrCdrDir;         // ExeDir + "PgmOrCdr/": the USB check records
  // The shipped printer list a per-user one starts from on the first run;
  // empty when PrinterListPath is the shipped file itself.
  std::string ShippedPrinterListPath;

  // A program run from `exeDir`, writing beside its data files.
  static Folders ForExeDir(const std::string& exeDir);
  // The running program's folders: ForExeDir, or for an installed program the
  // written files in the per-user folder MakeUserDataDir(localAppData, "").
  static Folders For(const AppPaths& paths);
};

// The per-user folder: localAppData + "VornUtility/" for the default edition, or
// localAppData + code + "/OcUserData/" for an edition with a folder code.
std::string MakeUserDataDir(const std::string& localAppData, const std::string& editionFolderCode);

// Gives an installed program its per-user printer list on the first run: a
// copy of the shipped one (none shipped: the list starts empty). Nothing to do
// when the list is the shipped file or the copy exists. False when the copy
// could not be made; the program then starts with an empty list.
[[nodiscard]] bool PreparePrinterList(const Folders& folders);

}  // namespace vorn
