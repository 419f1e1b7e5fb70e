#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

// Code pages by the numbers the system uses for them.
inline constexpr int kCodePageGbk = 936;
inline constexpr int kCodePageUtf16Le = 1200;
inline constexpr int kCodePageUtf16Be = 1201;
inline constexpr int kCodePageUtf8 = 65001;

// The system's ANSI code page: 936, unless the environment variable
// VORN_ANSI_CODEPAGE holds another positive number.
[[nodiscard]] int SystemAnsiCodePage();

// UTF-8 text as the bytes of `codePage` (936 is GBK, 65001 UTF-8, 1200/1201
// UTF-16 little/big endian without byte-order mark, any other n the iconv
// code page "CP<n>"). A character the code page cannot hold becomes one "?",
// and so does every byte of the input that is not part of valid UTF-8. A code
// page iconv does not know keeps the text in UTF-8 (with the same "?" rule).
std::vector<std::uint8_t> TextToCodePage(std::string_view utf8Text, int codePage);

// The characters of the UTF-8 text that `codePage` cannot hold, each once, in
// the order they first occur (empty when the whole text converts). Bytes that
// are not valid UTF-8 count as the character U+FFFD. UTF-8, UTF-16 and a code
// page iconv does not know hold every character.
std::string UnencodableCharacters(std::string_view utf8Text, int codePage);

// The bytes of `codePage` as UTF-8 text; nothing when any byte sequence is not
// valid in that code page (no replacement characters). A code page iconv does
// not know is read as UTF-8.
std::optional<std::string> CodePageToText(std::span<const std::uint8_t> bytes, int codePage);

// UTF-16 without byte-order mark to UTF-8; nothing for an odd byte count or an
// unpaired surrogate.
std::optional<std::string> Utf16ToUtf8(std::span<const std::uint8_t> bytes, bool bigEndian);

// UTF-8 to UTF-16 without byte-order mark; bytes that are not valid UTF-8
// become "?".
std::vector<std::uint8_t> Utf8ToUtf16(std::string_view utf8Text, bool bigEndian);

// True for well-formed UTF-8: shortest forms only, no surrogates, at most U+10FFFF.
[[nodiscard]] bool IsValidUtf8(std::string_view text);

}  // namespace vorn
