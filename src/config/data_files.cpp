/*
 * Reads a key of a data file in the files folder. Each hook, in the order added, is asked first,
 * and the first that claims the read gives the value; otherwise a plain INI read of the file's
 * path answers.
 */
#include "config/data_files.h"

namespace vorn {

FilesIni::FilesIni(IniFiles& ini, std::string filesDir) : ini_(ini), filesDir_(std::move(filesDir)) {}

std::string FilesIni::ReadFilesIni(std::string_view fileName, std::string_view section, std::string_view key) {
  const std::string path = pathOf(fileName);
  const FilesIniRead read{fileName, section, key};
  for (const auto& hook : hooks_) {
    if (hook->handles(read)) {
      return hook->read(read, ini_, path);
    }
  }
  return ini_.ReadIniValue(path, section, key);
}

void FilesIni::addHook(std::unique_ptr<FilesIniHook> hook) { hooks_.push_back(std::move(hook)); }

}  // namespace vorn
