/*
 * Builds the program's folder paths from the executable's folder, moves the files the program
 * writes (converted bitmap, printer list, PgmOrCdr records) to the per-user folder for an
 * installed program, and seeds the per-user printer list from the shipped copy. For always starts
 * from ForExeDir and overrides only the written paths, so ExeDir, FilesDir, IconPath and PluginDir
 * stay under the executable's folder.
 */
#include "config/folders.h"

#include "config/printer_list.h"
#include "core/atomic_file.h"
#include "core/bytes.h"
#include "core/file_system.h"

namespace vorn {

Folders Folders::ForExeDir(const std::string& exeDir) {
  // Every path below is built by plain concatenation, so the trailing slash must be present first.
  const std::string dir = WithTrailingSlash(exeDir);
  return Folders{
      .ExeDir = dir,
      .FilesDir = dir + "files/",
      .IconPath = dir + "files/icon.svg",
      .PluginDir = dir + "PrtDll/",
      .ConvertedImagePath = dir + "CBT.bmp",
      .PrinterListPath = dir + "files/" + kPrinterListFileName,
      .PgmOrCdrDir = dir + "PgmOrCdr/",
      .ShippedPrinterListPath = {},
  };
}

Folders Folders::For(const AppPaths& paths) {
  Folders folders = ForExeDir(paths.exeDir);
  if (paths.installed) {
    const std::string userDir = MakeUserDataDir(paths.localAppData, "");
    folders.ConvertedImagePath = userDir + "CBT.bmp";
    // Taken before PrinterListPath is replaced, so it keeps the path under files/ as the source of
    // the first copy.
    folders.ShippedPrinterListPath = folders.PrinterListPath;
    folders.PrinterListPath = userDir + kPrinterListFileName;
    folders.PgmOrCdrDir = userDir + "PgmOrCdr/";
  }
  return folders;
}

std::string MakeUserDataDir(const std::string& localAppData, const std::string& editionFolderCode) {
  if (editionFolderCode.empty()) {
    return localAppData + "VornUtility/";
  }
  return localAppData + editionFolderCode + "/OcUserData/";
}

bool PreparePrinterList(const Folders& folders) {
  // An empty shipped path means the list is used in place; an existing per-user copy is never
  // overwritten.
  if (folders.ShippedPrinterListPath.empty() || FileExists(folders.PrinterListPath)) {
    return true;
  }
  // The folder part with its slash: without any '/', rfind gives npos and npos + 1 wraps to 0,
  // leaving an empty folder.
  const std::string userDir = folders.PrinterListPath.substr(0, folders.PrinterListPath.rfind('/') + 1);
  if (!CreateFolders(userDir)) {
    return false;
  }
  // The folder is created even when there is nothing to copy.
  if (!FileExists(folders.ShippedPrinterListPath)) {
    return true;
  }
  const std::optional<Bytes> shipped = ReadFileBytes(folders.ShippedPrinterListPath);
  return shipped && WriteFileAtomically(folders.PrinterListPath, *shipped).ok();
}

}  // namespace vorn
