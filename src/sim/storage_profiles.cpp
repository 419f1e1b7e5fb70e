#include "sim/storage_profiles.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace vorn::sim {

namespace {

constexpr std::uint64_t kKiB = 1024;
constexpr std::uint64_t kMiB = 1024 * kKiB;

struct StorageDefinition {
  std::string_view model;
  std::uint64_t ramCapacity;
  std::uint64_t flashCapacity;
  std::initializer_list<StoredFile> files;
};

// Models that ship with more or less room, or with a font or logo stored, so
// that the lists a dialog shows are not always empty.
const StorageDefinition kDefinitions[] = {
    {"Hawthorn",
     1 * kMiB,
     8 * kMiB,
     {{"fonts", Storage::Flash, "simhei.ttf", 262144}, {"bitmaps", Storage::Flash, "LOGO.GRF", 4100}}},
    {"Hornbeam", 2 * kMiB, 16 * kMiB, {{"fonts", Storage::Flash, "arialuni.ttf", 524288}}},
    {"Juniper", 512 * kKiB, 4 * kMiB, {{"bitmaps", Storage::Flash, "LOGO.GRF", 4100}}},
    {"Juniper Plus", 512 * kKiB, 4 * kMiB, {}},
    {"Juniper RT", 512 * kKiB, 4 * kMiB, {}},
};

}  // namespace

StorageProfile StorageProfileOf(std::string_view model) {
  const auto found = std::find_if(std::begin(kDefinitions), std::end(kDefinitions),
                                  [&](const StorageDefinition& definition) { return definition.model == model; });
  if (found == std::end(kDefinitions)) {
    return StorageProfile{1 * kMiB, 8 * kMiB, {}};
  }
  return StorageProfile{found->ramCapacity, found->flashCapacity, std::vector<StoredFile>(found->files)};
}

}  // namespace vorn::sim
