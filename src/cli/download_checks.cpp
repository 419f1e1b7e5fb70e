/*
 * Words the file and font managers' refusals before a download for the command line, returning
 * nothing when the download may go ahead.
 */
#include "cli/download_checks.h"

#include "app/stored_files.h"
#include "params/file_name_check.h"

namespace vorn::cli {

std::optional<std::string> StoredNameRefusal(const std::string& fileName) {
  const auto refused = CheckStoredFileName(fileName, [](std::string_view key) -> std::string {
    // Only the length key has its own wording; any other refusal key is reported as a blank or a
    // wide character.
    if (key == "_Err_FileNameLength") return "more than 32 characters";
    return "a blank or a character above U+00FF";
  });
  if (!refused) return std::nullopt;
  return fileName + ": the printer cannot store this name (" + refused->text + ")";
}

std::optional<std::string> RoomRefusal(KeyChannel& channel, StorageChoice storage, const std::string& storedName,
                                       std::size_t size) {
  const std::optional<StorageCapacity> capacity =
      QueryCapacity(channel, storage == StorageChoice::Ram ? kStorageRam : kStorageFlash);
  // Exactly enough room fits. With 1500 bytes to store and only 1000 remaining, the refusal reads
  // "NAME: 1500 bytes, but only 1000 remain in" followed by the storage's word.
  if (!capacity || capacity->remaining >= static_cast<long long>(size)) return std::nullopt;
  return storedName + ": " + std::to_string(size) + " bytes, but only " + std::to_string(capacity->remaining) +
         " remain in " + StorageWord(storage);
}

}  // namespace vorn::cli
