#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/bytes.h"

namespace vorn {

// The command console's page text and number fields, turned into what is sent.

// The item of a hexadecimal page that is no hexadecimal number: its position
// among the items (from 0) and its text.
struct HexItemError {
  std::size_t position = 0;
  std::string item;

  friend bool operator==(const HexItemError&, const HexItemError&) = default;
};

// A hexadecimal page read as bytes, or the first item that is no number. A
// page with a bad item sends nothing: `bytes` is then empty.
struct HexPage {
  Bytes bytes;
  std::optional<HexItemError> error;
};

// `CreateSendByteArray`: every "0x" is removed, CR LF and "," become blanks;
// the blank-separated items are hexadecimal numbers of any length, each giving
// its low 8 bits ("11B" gives 1B).
[[nodiscard]] HexPage CreateSendByteArray(std::string_view pageText);

// The text after "Command Error!" in the error box: the position, "|", the item.
std::string CommandErrorDetail(const HexItemError& error);

// A text page's bytes: the text in the system's ANSI code page.
Bytes TextPageBytes(std::string_view pageText);

// The page switched to hexadecimal: its ANSI bytes as "41 42 ".
std::string TextPageToHex(std::string_view pageText);

// The page switched to text: each item a byte, a byte above 126 joined with
// the next into one double-byte character. Nothing when an item is no byte in
// hexadecimal, a double-byte character lacks its second byte or is none of the
// code page, or a byte is 00 (which a page cannot hold); the page then stays.
std::optional<std::string> HexPageToText(std::string_view pageText);

// A file loaded into a page: in hexadecimal mode its bytes as "1B 40 ", in text
// mode its text (the ANSI code page, or UTF-8 when it is not that); nothing for
// text that is neither.
std::optional<std::string> FileToPage(const Bytes& file, bool hexMode);

// The largest command file the console loads: a page shows it three characters
// a byte.
inline constexpr std::size_t kMaxCommandFileBytes = 1024 * 1024;

// The number fields when the operator leaves them: empty becomes "0"; the
// interval is at least 100, the read length within 1 to 256.
std::string IntervalOnExit(std::string_view text);
std::string ReadLengthOnExit(std::string_view text);
// The values used when sending, whatever the field holds at that moment.
[[nodiscard]] int IntervalValue(std::string_view text);
[[nodiscard]] std::size_t ReadLengthValue(std::string_view text);

// Defaults and limits of the number fields.
inline constexpr const char* kDefaultReadLength = "256";
inline constexpr const char* kDefaultInterval = "1000";
inline constexpr int kReadLengthMaxChars = 3;
inline constexpr int kIntervalMaxChars = 6;

// Key presses the console takes: the characters typed, with backspace as 8,
// Enter as 13 and Delete as 127.
inline constexpr char32_t kKeyBackspace = 8;
inline constexpr char32_t kKeyEnter = 13;
inline constexpr char32_t kKeyDelete = 127;
// The number fields take digits, backspace, Enter and Delete.
[[nodiscard]] bool NumberFieldTakes(char32_t key);
// A page in hexadecimal mode also takes blanks and the letters A-F, a-f.
[[nodiscard]] bool HexPageTakes(char32_t key);

}  // namespace vorn
