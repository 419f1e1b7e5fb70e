#pragma once

#include <string_view>

#include "sim/file_storage.h"

namespace vorn::sim {

// The RAM and flash a model leaves the factory with, and the files already
// stored there: 1 MiB of RAM and 8 MiB of flash, empty, unless the model's
// entry says otherwise.
StorageProfile StorageProfileOf(std::string_view model);

}  // namespace vorn::sim
