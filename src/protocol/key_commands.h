#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "protocol/key_channel.h"

namespace vorn {

// The text key commands on the channel's dispatching front. Names are passed
// with their quotes (see key_names.h). Every write result is kept in
// LastPortError. A name holding CR or LF, or a quoted value or argument
// holding CR, LF or a quote, would let one command carry another: such a
// command is refused before anything is opened or sent, as a failure with
// LastPortError kPrtBadArgument (-1 from KeyGetValBytes, empty text from the
// reads).

// Wait before reading a key answer, and before reading a byte answer.
inline constexpr int kKeyAnswerWaitMs = 100;
inline constexpr int kKeyBytesWaitMs = 50;
// Capacity of a key answer read.
inline constexpr std::size_t kKeyAnswerCapacity = 512;
// The byte a printer's text answer ends with.
inline constexpr std::uint8_t kKeyAnswerEnd = 0x00;

// The "do" commands give true when they failed: the command was refused, the
// port did not open (the error box has been shown) or the write failed.
// Opens, sends, closes.
[[nodiscard]] bool KeyDo(KeyChannel& channel, std::string_view action);
// Opens and sends; the port stays open.
[[nodiscard]] bool KeyDoKeepOpen(KeyChannel& channel, std::string_view action);
// Opens and closes around the command only when `manage` is set.
[[nodiscard]] bool KeyDoEx(KeyChannel& channel, std::string_view action, bool manage);
// Opens and sends the action with one quoted argument; the port stays open.
[[nodiscard]] bool KeyDoArg(KeyChannel& channel, std::string_view action, std::string_view arg);
// Opens and sends the action with a plain and a quoted argument; the port stays open.
[[nodiscard]] bool KeyDoArgs(KeyChannel& channel, std::string_view action, std::string_view first,
                             std::string_view second);

// On an open channel: true when the write failed.
[[nodiscard]] bool KeySetVal(KeyChannel& channel, std::string_view key, std::string_view value);
[[nodiscard]] bool KeySetValLower(KeyChannel& channel, std::string_view key, std::string_view value);

// On an open channel: asks for the key (an empty key sends nothing and reads
// an answer already on its way), waits 100 ms and reads up to 512 bytes, until
// the answer's closing 00 byte or, for an answer without one, until the line
// has gone quiet; the answer's text (see AnswerText). Empty when nothing
// arrived, and when the write or the read failed (LastPortError then holds
// that result; no answer is read after a failed write, since it could only
// belong to an older question).
std::string KeyGetVal(KeyChannel& channel, std::string_view key);
// As KeyGetVal with the given wait.
std::string KeyGetValWait(KeyChannel& channel, std::string_view key, int waitMs);
// Opens, asks, waits 50 ms, reads the raw answer into `buffer`, closes. The
// number of bytes received; -1 when the write or the read failed; 0 when the
// port did not open (the error box has been shown).
[[nodiscard]] int KeyGetValBytes(KeyChannel& channel, std::string_view key, std::span<std::uint8_t> buffer);

}  // namespace vorn
