#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "protocol/key_channel.h"
#include "transfer/transfer_observer.h"

namespace vorn {

// The printer's two storages, as the storage lists offer them.
inline constexpr int kStorageRam = 0;
inline constexpr int kStorageFlash = 1;

// "R_" for RAM, "E_" for flash: the prefix of a stored name sent to the printer.
std::string StorageNamePrefix(int storage);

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

// The printer's answer to an announced download (AwaitAnnouncementOk on the
// channel's port, its result kept in LastPortError). True when it is "OK".
[[nodiscard]] bool ReadDownloadReady(KeyChannel& channel);

}  // namespace vorn
