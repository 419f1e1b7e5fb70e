#pragma once

#include <string>

namespace vorn {

// The program's folders, all ending with "/" and built by plain concatenation.
struct Folders {
  std::string ExeDir;
  std::string FilesDir;          // ExeDir + "files/": every data file of the program
  std::string IconDir;           // ExeDir + "icons/"
  std::string PluginDir;         // ExeDir + "PrtDll/": the optional plug-ins
  std::string ConvertedImagePath;  // ExeDir + "CBT.bmp": scratch bitmap of image downloads

  static Folders ForExeDir(const std::string& exeDir);
};

// The per-user folder: localAppData + "VornUtility/" for the default edition, or
// localAppData + code + "/OcUserData/" for an edition with a folder code.
std::string MakeUserDataDir(const std::string& localAppData, const std::string& editionFolderCode);

}  // namespace vorn
