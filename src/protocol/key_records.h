#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/bytes.h"
#include "protocol/key_channel.h"

namespace vorn {

// Binary key records: prefix, "setkey" or "getkey", CR LF, then the mode byte
// (offset 15: 1 normally, 0 in factory mode), the key number low byte first
// (16, 17), the length (18) and, for setkey, the data (19 on).
inline constexpr std::size_t kKeyRecordHeaderSize = 19;
inline constexpr std::size_t kKeyRecordModeOffset = 15;
// Key 206 is always read with mode byte 1, in factory mode too.
inline constexpr std::uint16_t kKey206 = 206;
inline constexpr std::uint8_t kKey206Mode = 1;
// Wait before reading a record answer, and the capacity of a text answer read.
inline constexpr int kKeyRecordWaitMs = 50;
inline constexpr std::size_t kKeyTextCapacity = 128;

// A "getkey" record asking for `length` answer bytes (19 bytes).
Bytes BuildGetKeyRecord(std::uint8_t mode, std::uint16_t key, std::uint8_t length);
// A "setkey" record carrying `data` (19 + data size bytes; at most 255 data bytes).
Bytes BuildSetKeyRecord(std::uint8_t mode, std::uint16_t key, std::span<const std::uint8_t> data);
// A text as record data: in the system's ANSI code page, (ASCII) lower-cased
// first when `lower` is set, then cut or padded with 00 bytes to `length`.
Bytes KeyTextData(std::string_view text, std::uint8_t length, bool lower);
// A 16-bit answer, low byte first; a missing high byte counts as 0. Nothing
// for an empty answer.
std::optional<std::int16_t> KeyWordFromAnswer(std::span<const std::uint8_t> answer);

// Opens the channel and reads once, discarding whatever old answer waits (or
// handing it to `drained`, for the diagnostic log). False when the port did
// not open (the error box has been shown).
[[nodiscard]] bool KeyDrain(KeyChannel& channel, Bytes* drained = nullptr);

// Setkey writes on an open channel: 0, or -1 when the write failed.
[[nodiscard]] int KeySetByte(KeyChannel& channel, std::uint8_t mode, std::uint16_t key, std::uint8_t value);
// The value low byte first; negative values in two's complement.
[[nodiscard]] int KeySetWord(KeyChannel& channel, std::uint8_t mode, std::uint16_t key, std::int16_t value);
[[nodiscard]] int KeySetBytes(KeyChannel& channel, std::uint8_t mode, std::uint16_t key, std::string_view text,
                              std::uint8_t length, bool lower);

// On an open channel: asks for a text of up to `length` bytes, waits 50 ms and
// reads until a 00 byte (up to 128 bytes); the answer's text (see AnswerText),
// empty when the write or the read failed.
std::string KeyGetText(KeyChannel& channel, std::uint8_t mode, std::uint16_t key, std::uint8_t length);

// Byte and word reads: the number of bytes read (the value is set when enough
// arrived), -1 when the write or the read failed (the value is unchanged), 0
// when the port did not open (the error box has been shown; nothing is sent).
// KeyGetByte opens and closes the channel.
[[nodiscard]] int KeyGetByte(KeyChannel& channel, std::uint8_t mode, std::uint16_t key, std::uint8_t& value);
// Opens and closes only when `manage` is set.
[[nodiscard]] int KeyGetByteEx(KeyChannel& channel, std::uint8_t mode, std::uint16_t key, std::uint8_t& value,
                               bool manage);
// Opens and closes; the value is the answer as a signed 16-bit number, low
// byte first, set when at least one byte arrived.
[[nodiscard]] int KeyGetWord(KeyChannel& channel, std::uint8_t mode, std::uint16_t key, std::int16_t& value);
// Reads key 206 with mode byte 1; opens first and closes after only when
// `open` is set. The value is 0 when nothing arrived.
[[nodiscard]] int KeyGetByte206(KeyChannel& channel, bool open, std::uint8_t& value);

// The getkey record of one byte as text, without sending it: for every byte a
// blank and two upper-case hexadecimal digits.
std::string KeyRecordHex(std::uint8_t mode, std::uint16_t key);

}  // namespace vorn
