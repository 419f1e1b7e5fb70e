/*
 * Turns the printer's text answers into stored-file entries and capacity figures, and picks the
 * key names that ask for one storage's capacity. Empty list pieces are skipped, and a capacity
 * pair with any non-numeric answer yields no figures.
 */
#include "transfer/stored_files.h"

#include <charconv>

#include "protocol/key_names.h"

namespace vorn {

namespace {

constexpr std::size_t kNameStart = 2;

// Accepts only text that is wholly a decimal integer: "12a", " 12" and "" give nothing, because
// from_chars must consume every character.
std::optional<long long> wholeNumber(std::string_view text) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::vector<StoredFile> ParseStoredFiles(std::string_view answer) {
  std::vector<StoredFile> files;
  while (!answer.empty()) {
    const std::size_t comma = answer.find(',');
    const std::string_view entry = answer.substr(0, comma);
    if (!entry.empty()) {
      // Any first letter other than 'R' counts as flash; an entry shorter than three characters,
      // such as "R", gets an empty name because min clamps the start.
      files.push_back(StoredFile{.storage = entry.front() == 'R' ? 0 : 1,
                                 .name = std::string(entry.substr(std::min(kNameStart, entry.size())))});
    }
    if (comma == std::string_view::npos) {
      break;
    }
    answer.remove_prefix(comma + 1);
  }
  return files;
}

std::optional<StorageCapacity> ParseCapacity(std::string_view used, std::string_view remaining) {
  const auto usedNumber = wholeNumber(used);
  const auto remainingNumber = wholeNumber(remaining);
  if (!usedNumber || !remainingNumber) {
    return std::nullopt;
  }
  return StorageCapacity{.remaining = *remainingNumber, .used = *usedNumber};
}

CapacityKeys CapacityKeysOf(bool ram) {
  return ram ? CapacityKeys{kValUseCapacityRam, kValRemainCapacityRam}
             : CapacityKeys{kValUseCapacity, kValRemainCapacity};
}

}  // namespace vorn
