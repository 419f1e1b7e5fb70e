#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "transfer/transfer_observer.h"

namespace vorn {

// The printer's list answer, comma-separated entries that begin with the
// storage letter and one separator ("R_logo.bmp,E_simhei.ttf"): one file per
// entry, named from the entry's third character on. Empty pieces (a trailing
// comma) name no file.
[[nodiscard]] std::vector<StoredFile> ParseStoredFiles(std::string_view answer);

// Both capacity answers as whole numbers; nothing when either is empty or not
// a number.
[[nodiscard]] std::optional<StorageCapacity> ParseCapacity(std::string_view used, std::string_view remaining);

// The capacity keys of a storage: RAM (entry 0) or flash.
struct CapacityKeys {
  std::string_view used;
  std::string_view remaining;
};
[[nodiscard]] CapacityKeys CapacityKeysOf(bool ram);

}  // namespace vorn
