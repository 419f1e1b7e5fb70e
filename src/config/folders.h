#pragma once

#include <string>

namespace vorn {

// The program's folders, all ending with "/" and built by plain concatenation.
struct Folders {
  std::string ExeDir;
  std::string FilesDir;  // ExeDir + "files/": every data file of the program
  // FilesDir + "icon.svg": the window icon. It travels with the data files, so
  // a program folder made from a copy of files/ has it as well.
  std::string IconPath;
  std::string PluginDir;           // ExeDir + "PrtDll/": the optional plug-ins
  std::string ConvertedImagePath;  // ExeDir + "CBT.bmp": scratch bitmap of image downloads

  static Folders ForExeDir(const std::string& exeDir);
};

// The per-user folder: localAppData + "VornUtility/" for the default edition, or
// localAppData + code + "/OcUserData/" for an edition with a folder code.
std::string MakeUserDataDir(const std::string& localAppData, const std::string& editionFolderCode);

}  // namespace vorn
