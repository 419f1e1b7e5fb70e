#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/ini_file_access.h"

namespace vorn {

// One read of a data file in the files folder.
struct FilesIniRead {
  std::string_view fileName;
  std::string_view section;
  std::string_view key;
};

// A value hook changes what some reads of some data files give (the language
// catalogue and the printer type list have one each).
class FilesIniHook {
 public:
  virtual ~FilesIniHook() = default;
  [[nodiscard]] virtual bool handles(const FilesIniRead& read) const = 0;
  // The value of the read. `plain` reads keys of the same file without hooks.
  virtual std::string read(const FilesIniRead& read, IniFiles& plain, const std::string& path) = 0;
};

// Reads the data files of the files folder; every other module reads its data
// files through here so the value hooks apply.
class FilesIni {
 public:
  FilesIni(IniFiles& ini, std::string filesDir);

  std::string ReadFilesIni(std::string_view fileName, std::string_view section, std::string_view key);
  std::string pathOf(std::string_view fileName) const { return filesDir_ + std::string(fileName); }

  // The first hook that handles a read gives its value.
  void addHook(std::unique_ptr<FilesIniHook> hook);

 private:
  IniFiles& ini_;
  std::string filesDir_;
  std::vector<std::unique_ptr<FilesIniHook>> hooks_;
};

}  // namespace vorn
