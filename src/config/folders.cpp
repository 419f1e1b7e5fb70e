#include "config/folders.h"

#include "core/file_system.h"

namespace vorn {

Folders Folders::ForExeDir(const std::string& exeDir) {
  const std::string dir = WithTrailingSlash(exeDir);
  return Folders{
      .ExeDir = dir,
      .FilesDir = dir + "files/",
      .IconPath = dir + "files/icon.svg",
      .PluginDir = dir + "PrtDll/",
      .ConvertedImagePath = dir + "CBT.bmp",
  };
}

std::string MakeUserDataDir(const std::string& localAppData, const std::string& editionFolderCode) {
  if (editionFolderCode.empty()) {
    return localAppData + "VornUtility/";
  }
  return localAppData + editionFolderCode + "/OcUserData/";
}

}  // namespace vorn
