#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "cli/storage_option.h"
#include "protocol/key_channel.h"

namespace vorn::cli {

// The checks the file and font managers make before a download, worded for
// the command line.

// The name check a window makes when a file is chosen (CheckStoredFileName):
// why the printer cannot store `fileName`, or nothing when it can.
[[nodiscard]] std::optional<std::string> StoredNameRefusal(const std::string& fileName);

// The room check: asks the capacity of `storage` (the port stays held) and
// says why `size` bytes do not fit when fewer remain. Nothing when they fit
// or the printer gave no capacity to check against.
[[nodiscard]] std::optional<std::string> RoomRefusal(KeyChannel& channel, StorageChoice storage,
                                                     const std::string& storedName, std::size_t size);

}  // namespace vorn::cli
