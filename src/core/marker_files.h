#pragma once

#include <string>

#include "core/app_paths.h"

namespace vorn {

// The folder on the system root that holds the debug markers and the debug logs.
inline constexpr const char* kMarkerFolderName = "xx57316429451726/";

// The marker files that switch on the hidden modes; their presence, not their
// content, matters.
struct MarkerFiles {
  std::string DebugMarkerFile;
  std::string ExeMarkerFile;
  std::string RealMarkerFile;

  static MarkerFiles For(const AppPaths& paths);

  [[nodiscard]] bool debugMarkerExists() const;
  [[nodiscard]] bool exeMarkerExists() const;
  [[nodiscard]] bool realMarkerExists() const;
};

}  // namespace vorn
