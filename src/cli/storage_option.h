#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::cli {

// The printer storage a file command works on: RAM or flash (the dialogs'
// default).
enum class StorageChoice { Ram, Flash };

// "ram" or "flash"; nothing for any other word.
std::optional<StorageChoice> ParseStorageChoice(std::string_view word);

// "ram" or "flash", as the commands print it.
const char* StorageWord(StorageChoice storage);

// Takes "--storage ram|flash" out of `words` (flash when absent); nothing when
// the option is given without one of the two words or twice.
std::optional<StorageChoice> TakeStorageOption(std::vector<std::string>& words);

}  // namespace vorn::cli
