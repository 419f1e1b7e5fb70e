/*
 * Parses and prints the --storage option of file commands. TakeStorageOption removes the option
 * and its word from the list, so later parsing never sees them.
 */
#include "cli/storage_option.h"

#include <algorithm>

namespace vorn::cli {

std::optional<StorageChoice> ParseStorageChoice(std::string_view word) {
  if (word == "ram") {
    return StorageChoice::Ram;
  }
  if (word == "flash") {
    return StorageChoice::Flash;
  }
  return std::nullopt;
}

const char* StorageWord(StorageChoice storage) { return storage == StorageChoice::Ram ? "ram" : "flash"; }

std::optional<StorageChoice> TakeStorageOption(std::vector<std::string>& words) {
  const auto option = std::find(words.begin(), words.end(), "--storage");
  if (option == words.end()) {
    return StorageChoice::Flash;
  }
  if (option + 1 == words.end()) {
    return std::nullopt;
  }
  const auto storage = ParseStorageChoice(*(option + 1));
  // The pair is erased even when the word is neither ram nor flash; that case still returns
  // nothing.
  words.erase(option, option + 2);
  if (std::find(words.begin(), words.end(), "--storage") != words.end()) {
    return std::nullopt;
  }
  return storage;
}

}  // namespace vorn::cli
