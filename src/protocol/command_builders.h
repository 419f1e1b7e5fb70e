#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/bytes.h"
#include "device/key_line_words.h"

namespace vorn {

// Appends bytes one by one (gcc 12 misreads a range insert of a short array as
// out of bounds).
void AppendBytes(Bytes& out, std::span<const std::uint8_t> bytes);

// The text key commands, as sent. Names are passed with their quotes; texts
// are sent in code page 936.

// True when a name can be sent: it holds no CR or LF, which would end the
// command early and start another.
[[nodiscard]] bool IsSendableName(std::string_view name);
// True when a value or argument can be sent between quotes: no CR, LF or quote
// (a quote would end the value early).
[[nodiscard]] bool IsSendableValue(std::string_view value);

// prefix, "do ", action, CR LF
Bytes BuildKeyDo(std::string_view action);
// prefix, "do ", action, " ", quote, arg, quote, CR LF
Bytes BuildKeyDoArg(std::string_view action, std::string_view arg);
// prefix, "do ", action, " ", first, " ", quote, second, quote, CR LF
Bytes BuildKeyDoArgs(std::string_view action, std::string_view first, std::string_view second);
// prefix, "getval ", key, CR LF
Bytes BuildKeyGetVal(std::string_view key);
// prefix, "setval ", key, " ", quote, value, quote, CR LF; the value in (ASCII)
// lower case when `lower` is set.
Bytes BuildKeySetVal(std::string_view key, std::string_view value, bool lower);

}  // namespace vorn
