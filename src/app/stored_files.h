#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/key_channel.h"

namespace vorn {

// The printer's two storages, as the storage lists offer them.
inline constexpr int kStorageRam = 0;
inline constexpr int kStorageFlash = 1;

// One entry of a stored-file list: the storage it is shown under and its name.
struct StoredFile {
  int storage = kStorageFlash;
  std::string name;
  friend bool operator==(const StoredFile&, const StoredFile&) = default;
};

// A stored-file list as the printer answers it: comma-separated entries, each
// a storage letter, one separator character and the name. An entry beginning
// with R is in RAM, any other in flash; the name is the entry from its third
// character on. Empty entries are skipped.
std::vector<StoredFile> ParseStoredFileList(std::string_view answer);

// "R_" for RAM, "E_" for flash: the prefix of a stored name sent to the printer.
std::string StorageNamePrefix(int storage);

// The used and the remaining capacity of one storage, as the printer reports them.
struct StorageCapacity {
  std::int64_t used = 0;
  std::int64_t remaining = 0;
};

// Asks the capacity of `storage`: holds the port (opened on the TSPL back-end
// when it is not held yet; a failed open shows "_Err_OpenPort" without a code
// and fails), then "use_capacity"/"remain_capacity" (flash) or their "_ram"
// forms (RAM). Nothing when an answer is empty or not a whole number. The
// port stays held.
std::optional<StorageCapacity> QueryCapacity(KeyChannel& channel, int storage);

// The capacity line: `pattern` with its first "{0}" replaced by the remaining
// and its first "{1}" by the used capacity, each with `groupSeparator`
// between groups of three digits.
std::string CapacityText(std::string_view pattern, const StorageCapacity& capacity, std::string_view groupSeparator);

// Polls for the printer's "OK" after a delete: up to 11 times, each after
// 50 ms, reads an answer without asking (an empty key). True when "OK" came.
bool AwaitDeleteDone(KeyChannel& channel);

// Sends `do "download" CLASS NAME`, announcing a file to be stored as
// `storedName` (with its storage prefix); true when the write failed.
[[nodiscard]] bool SendKeyDownload(KeyChannel& channel, std::string_view fileClass, std::string_view storedName);

// Sends `do "delete" CLASS NAME` for a stored file (`storedName` with its
// storage prefix) on the held port; true when the write failed.
[[nodiscard]] bool SendDelete(KeyChannel& channel, std::string_view fileClass, std::string_view storedName);

// Reads the printer's answer to an announced download: waits 100 ms, then
// two reads of two bytes 100 ms apart. True when the answer is "OK".
[[nodiscard]] bool ReadDownloadReady(KeyChannel& channel);

}  // namespace vorn
