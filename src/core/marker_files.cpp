/*
 * Derives the three marker paths from the application paths and reports whether each exists as a
 * file, checking the disk again on every call. A folder with a marker's name does not count.
 */
#include "core/marker_files.h"

#include "core/file_system.h"

namespace vorn {

MarkerFiles MarkerFiles::For(const AppPaths& paths) {
  const std::string markerFolder = paths.systemRoot + kMarkerFolderName;
  return MarkerFiles{
      .DebugMarkerFile = markerFolder + "dfile57316429451726.txt",
      .ExeMarkerFile = paths.exeDir + "x64829153705842.txt",
      .RealMarkerFile = markerFolder + "dfile57316429451726-Real.txt",
  };
}

bool MarkerFiles::debugMarkerExists() const { return FileExists(DebugMarkerFile); }
bool MarkerFiles::exeMarkerExists() const { return FileExists(ExeMarkerFile); }
bool MarkerFiles::realMarkerExists() const { return FileExists(RealMarkerFile); }

}  // namespace vorn
