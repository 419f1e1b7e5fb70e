#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/bytes.h"

namespace vorn::cli {

// Bytes typed as hexadecimal: each word is one or more byte pairs ("1B",
// "1b1b08"); blanks between words are optional. Nothing when a word has an odd
// number of digits or a character that is no hexadecimal digit.
std::optional<Bytes> ParseHexWords(const std::vector<std::string>& words);

}  // namespace vorn::cli
