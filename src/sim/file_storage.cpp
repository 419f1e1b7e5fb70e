/*
 * Keeps the sizes of the files in a printer's RAM and flash, plus one font library per character
 * set. It also converts "R_" and "E_" stored names to a storage and a bare name, and back again.
 * Room is worked out on each query from the capacities and the listed sizes, so store and remove
 * only edit the file list.
 */
#include "sim/file_storage.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace vorn::sim {

namespace {

// The printer keeps one auto template: a new one takes the place of the old.
constexpr std::string_view kAutoTemplateClass = "autoform";
constexpr std::string_view kFileClasses[] = {"fonts", "bitmaps", "labels", "autoform"};

}  // namespace

std::optional<PrefixedName> SplitStoredName(std::string_view prefixed) {
  // Two characters or fewer leaves no name after the prefix: "E_" gives nothing, while "E_LOGO"
  // gives flash and "LOGO".
  if (prefixed.size() <= 2 || prefixed[1] != '_' || (prefixed[0] != 'R' && prefixed[0] != 'E')) {
    return std::nullopt;
  }
  return PrefixedName{prefixed[0] == 'R' ? Storage::Ram : Storage::Flash, std::string(prefixed.substr(2))};
}

std::string PrefixedStoredName(Storage storage, std::string_view name) {
  return std::string(storage == Storage::Ram ? "R_" : "E_").append(name);
}

bool IsFileClass(std::string_view fileClass) {
  // An exact, case-sensitive match against the four classes.
  return std::find(std::begin(kFileClasses), std::end(kFileClasses), fileClass) != std::end(kFileClasses);
}

FileStorage::FileStorage(const StorageProfile& profile)
    : ramCapacity_(profile.ramCapacity), flashCapacity_(profile.flashCapacity), files_(profile.files) {}

void FileStorage::restore(std::vector<StoredFile> files, std::map<std::string, std::uint64_t> fontLibraries) {
  files_ = std::move(files);
  fontLibraries_ = std::move(fontLibraries);
}

std::uint64_t FileStorage::used(Storage storage) const {
  std::uint64_t total = 0;
  for (const auto& file : files_) {
    if (file.storage == storage) {
      total += file.size;
    }
  }
  return total;
}

std::uint64_t FileStorage::remaining(Storage storage) const {
  const std::uint64_t capacity = storage == Storage::Ram ? ramCapacity_ : flashCapacity_;
  // Clamped, so a storage whose listed files exceed its capacity answers 0 instead of wrapping
  // around.
  return capacity - std::min(capacity, used(storage));
}

std::vector<StoredFile>::const_iterator FileStorage::find(std::string_view fileClass, Storage storage,
                                                          std::string_view name) const {
  return std::find_if(files_.begin(), files_.end(), [&](const StoredFile& file) {
    return file.fileClass == fileClass && file.storage == storage && file.name == name;
  });
}

std::uint64_t FileStorage::roomFor(std::string_view fileClass, Storage storage, std::string_view name) const {
  const auto replaced = find(fileClass, storage, name);
  // For example, 1000 bytes of flash with 800 used, 300 of them by the file being replaced, gives
  // 200 + 300 = 500.
  return remaining(storage) + (replaced == files_.end() ? 0 : replaced->size);
}

bool FileStorage::fits(const StoredFile& file) const {
  return file.size <= roomFor(file.fileClass, file.storage, file.name);
}

bool FileStorage::store(const StoredFile& file) {
  if (!fits(file)) {
    return false;
  }
  const auto replaced = find(file.fileClass, file.storage, file.name);
  if (replaced != files_.end()) {
    // The old entry is removed first, so the new one goes to the end of the storing order.
    files_.erase(replaced);
  }
  // Every other auto template is dropped as well, whatever its storage or name.
  if (file.fileClass == kAutoTemplateClass) {
    std::erase_if(files_, [](const StoredFile& kept) { return kept.fileClass == kAutoTemplateClass; });
  }
  files_.push_back(file);
  return true;
}

bool FileStorage::remove(std::string_view fileClass, Storage storage, std::string_view name) {
  const auto found = find(fileClass, storage, name);
  if (found == files_.end()) {
    return false;
  }
  files_.erase(found);
  return true;
}

std::string FileStorage::list(std::string_view fileClass) const {
  std::string text;
  for (const auto& file : files_) {
    if (file.fileClass == fileClass) {
      // Commas go only between entries, so a single file lists with no comma.
      if (!text.empty()) {
        text.push_back(',');
      }
      text.append(PrefixedStoredName(file.storage, file.name));
    }
  }
  return text;
}

void FileStorage::storeFontLibrary(const std::string& charset, std::uint64_t size) {
  // Font libraries are never charged against the RAM or flash capacity.
  fontLibraries_.insert_or_assign(charset, size);
}

}  // namespace vorn::sim
