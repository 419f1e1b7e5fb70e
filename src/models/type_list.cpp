#include "models/type_list.h"

#include "core/text_helpers.h"
#include "models/product_data.h"

namespace vorn {

namespace {

// The INI rules match section and key names without regard to case; the hook
// does the same so a differently spelt key still gets its completion.
bool sameName(std::string_view left, std::string_view right) { return AsciiLower(left) == AsciiLower(right); }

}  // namespace

bool TypeListHook::handles(const FilesIniRead& read) const {
  return read.fileName == kTypeListFileName && sameName(read.section, kTypeListSection);
}

std::string TypeListHook::read(const FilesIniRead& read, IniFiles& plain, const std::string& path) {
  std::string value = plain.ReadIniValue(path, read.section, read.key);
  for (const auto& completion : TypeListCompletions()) {
    if (sameName(completion.key, read.key)) {
      value.append(completion.models);
      break;
    }
  }
  return value;
}

std::string ReadTypeListKey(FilesIni& files, std::string_view key) {
  return files.ReadFilesIni(kTypeListFileName, kTypeListSection, key);
}

}  // namespace vorn
