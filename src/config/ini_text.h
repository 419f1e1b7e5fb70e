#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/code_page.h"

namespace vorn {

// INI files larger than this are not read: they count as undecodable (reads
// give empty values, writes are refused), so a stray large file never costs a
// large allocation. The program's own files are far smaller.
inline constexpr std::size_t kMaxIniFileBytes = 32 * 1024 * 1024;

// How an INI file's bytes hold its text.
enum class IniEncoding {
  kUtf8,         // UTF-8 without byte-order mark
  kUtf8WithBom,  // UTF-8 after EF BB BF
  kUtf16Le,      // UTF-16 little endian after FF FE
  kUtf16Be,      // UTF-16 big endian after FE FF
  kAnsi,         // the system's ANSI code page, no mark
};

// What a write needs to store text the way the file already stores it.
struct IniTextFormat {
  IniEncoding encoding = IniEncoding::kUtf8;
  int ansiCodePage = kCodePageGbk;  // the code page of a kAnsi file

  bool operator==(const IniTextFormat&) const = default;
};

struct DecodedIniText {
  std::string text;  // UTF-8, byte-order mark removed
  IniTextFormat format;
};

// The text of an INI file from its bytes: a byte-order mark decides first
// (UTF-16 LE, UTF-16 BE, UTF-8); otherwise well-formed UTF-8 is UTF-8;
// otherwise the bytes are decoded strictly from `ansiCodePage`. Nothing when
// none of these fits, the text holds a NUL character, or the bytes are more
// than kMaxIniFileBytes: the file is undecodable.
//
// No INI file of the program holds a NUL, while UTF-16 without byte-order mark
// always does (every ASCII character has a zero byte): refusing NUL keeps such
// a file from passing as UTF-8 and being rewritten as UTF-8.
std::optional<DecodedIniText> DecodeIniText(std::span<const std::uint8_t> bytes, int ansiCodePage);

// The bytes that store `text` in `format`, byte-order mark included. Nothing
// when those bytes would not read back as `text` — a character the ANSI code
// page cannot hold, text that is not UTF-8, a result over kMaxIniFileBytes —
// so a write never stores something other than what was meant.
std::optional<std::vector<std::uint8_t>> EncodeIniText(std::string_view text, const IniTextFormat& format);

}  // namespace vorn
