/*
 * Builds the binary getkey and setkey records and runs them over a KeyChannel. Each run is a write
 * through the printer library; a read adds a 50 ms wait and one read. Every port result is stored
 * in the selected printer's LastPortError. Sends and text reads expect an already open channel,
 * while the byte and word reads can open and close it themselves around one exchange. KeyDrain
 * opens the channel and leaves it open, so it can come before the sends and text reads.
 */
#include "protocol/key_records.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/code_page.h"
#include "core/text_helpers.h"
#include "protocol/answer_text.h"
#include "protocol/command_builders.h"

namespace vorn {

namespace {

constexpr std::string_view kVerbGetKey = "getkey";
constexpr std::string_view kVerbSetKey = "setkey";

// Prefix, verb, CR LF, placeholders for offsets 15 to 18 and the data; then the
// mode, the key number (low, high), the length and the data in their places.
Bytes buildRecord(std::string_view verb, std::uint8_t mode, std::uint16_t key, std::uint8_t length,
                  std::span<const std::uint8_t> data) {
  // The prefix, verb and line end must together fill exactly offsets 0 to 14, because the mode
  // byte is written at offset 15 over whatever stands there.
  Bytes record;
  AppendBytes(record, kKeyPrefix);
  AppendBytes(record, TextBytes(verb));
  AppendBytes(record, kLineEnd);
  // Growing to 19 plus the data size zero-fills the header slots and the data area before they are
  // set, so a getkey record with no data is exactly 19 bytes.
  record.resize(kKeyRecordHeaderSize + data.size());
  record[kKeyRecordModeOffset] = mode;
  // The key number goes low byte first: key 206 gives CE 00, and key 0x1234 gives 34 12.
  record[16] = static_cast<std::uint8_t>(key & 0xFF);
  record[17] = static_cast<std::uint8_t>(key >> 8);
  record[18] = length;
  std::copy(data.begin(), data.end(), record.begin() + kKeyRecordHeaderSize);
  return record;
}

int sendRecord(KeyChannel& channel, const Bytes& record) {
  // The raw port result is kept in LastPortError for error reporting, while callers only see 0 or
  // -1.
  const int result = channel.printers().PrtWriteData(record);
  channel.selected().LastPortError = result;
  return result == kPrtOk ? 0 : -1;
}

// Asks for `answer.size()` bytes and reads them after the record wait: the
// number of bytes read, or -1 when the write or the read failed.
int askRecord(KeyChannel& channel, std::uint8_t mode, std::uint16_t key, std::span<std::uint8_t> answer) {
  // The answer buffer's size becomes the record's length byte; the callers here pass buffers of 1
  // or 2 bytes.
  const auto length = static_cast<std::uint8_t>(answer.size());
  if (sendRecord(channel, BuildGetKeyRecord(mode, key, length)) != 0) {
    return -1;
  }
  channel.clock().sleepMs(kKeyRecordWaitMs);
  std::size_t count = 0;
  const int result = channel.printers().PrtReadData(answer, count);
  channel.selected().LastPortError = result;
  // The count is clamped to the buffer size, so a port that reports more bytes than fit cannot
  // lead a caller past the buffer.
  return result == kPrtOk ? static_cast<int>(std::min(count, answer.size())) : -1;
}

}  // namespace

Bytes BuildGetKeyRecord(std::uint8_t mode, std::uint16_t key, std::uint8_t length) {
  return buildRecord(kVerbGetKey, mode, key, length, {});
}

Bytes BuildSetKeyRecord(std::uint8_t mode, std::uint16_t key, std::span<const std::uint8_t> data) {
  // The length field is one byte, so data beyond 255 bytes is dropped: 300 bytes give a 274-byte
  // record carrying the first 255.
  const std::size_t length = std::min<std::size_t>(data.size(), 255);
  return buildRecord(kVerbSetKey, mode, key, static_cast<std::uint8_t>(length), data.first(length));
}

Bytes KeyTextData(std::string_view text, std::uint8_t length, bool lower) {
  Bytes data = TextToCodePage(lower ? AsciiLower(text) : std::string(text), SystemAnsiCodePage());
  // The text is padded with 00 or cut to the fixed field size: a 2-byte conversion with length 4
  // gains two 00 bytes, and a 6-byte one loses its last two.
  data.resize(length, 0);
  return data;
}

std::optional<std::int16_t> KeyWordFromAnswer(std::span<const std::uint8_t> answer) {
  if (answer.empty()) {
    return std::nullopt;
  }
  const std::uint8_t high = answer.size() > 1 ? answer[1] : 0;
  // The bytes are joined low byte first and read as signed: 34 12 gives 4660, FF FF gives -1, and
  // a lone 05 gives 5.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(answer[0] | (high << 8)));
}

bool KeyDrain(KeyChannel& channel, Bytes* drained) {
  if (!channel.KeyOpen()) {
    return false;
  }
  // Up to 512 stale bytes are read and thrown away, so a later answer read does not pick up an
  // earlier reply.
  std::array<std::uint8_t, 512> discarded{};
  std::size_t count = 0;
  const int result = channel.printers().PrtReadData(discarded, count);
  channel.selected().LastPortError = result;
  if (drained && result == kPrtOk) {
    drained->assign(discarded.begin(),
                    discarded.begin() + static_cast<std::ptrdiff_t>(std::min(count, discarded.size())));
  }
  // The result is true once the channel opened, whatever the read gave; the read's result is only
  // in LastPortError, and the channel stays open.
  return true;
}

int KeySetByte(KeyChannel& channel, std::uint8_t mode, std::uint16_t key, std::uint8_t value) {
  const std::array<std::uint8_t, 1> data = {value};
  return sendRecord(channel, BuildSetKeyRecord(mode, key, data));
}

int KeySetWord(KeyChannel& channel, std::uint8_t mode, std::uint16_t key, std::int16_t value) {
  // The bits are sent in two's complement, low byte first: -2 becomes FE FF.
  const auto bits = static_cast<std::uint16_t>(value);
  const std::array<std::uint8_t, 2> data = {static_cast<std::uint8_t>(bits & 0xFF),
                                            static_cast<std::uint8_t>(bits >> 8)};
  return sendRecord(channel, BuildSetKeyRecord(mode, key, data));
}

int KeySetBytes(KeyChannel& channel, std::uint8_t mode, std::uint16_t key, std::string_view text, std::uint8_t length,
                bool lower) {
  return sendRecord(channel, BuildSetKeyRecord(mode, key, KeyTextData(text, length, lower)));
}

std::string KeyGetText(KeyChannel& channel, std::uint8_t mode, std::uint16_t key, std::uint8_t length) {
  if (sendRecord(channel, BuildGetKeyRecord(mode, key, length)) != 0) {
    return {};
  }
  channel.clock().sleepMs(kKeyRecordWaitMs);
  std::array<std::uint8_t, kKeyTextCapacity> answer{};
  std::size_t count = 0;
  // The read buffer holds 128 bytes regardless of `length`, and the count is clamped to it before
  // the text is taken out.
  const int result = channel.printers().PrtReadDataEOF(answer, 0, answer.size(), 0, 0, count);
  channel.selected().LastPortError = result;
  if (result != kPrtOk) {
    return {};
  }
  return AnswerText(std::span(answer).first(std::min(count, answer.size())));
}

int KeyGetByte(KeyChannel& channel, std::uint8_t mode, std::uint16_t key, std::uint8_t& value) {
  return KeyGetByteEx(channel, mode, key, value, true);
}

int KeyGetByteEx(KeyChannel& channel, std::uint8_t mode, std::uint16_t key, std::uint8_t& value, bool manage) {
  // With `manage` unset, the caller must already have the channel open. A failed open returns 0
  // without sending, which the count alone cannot tell apart from an answer of no bytes.
  if (manage && !channel.KeyOpen()) {
    return 0;
  }
  std::array<std::uint8_t, 1> answer{};
  const int count = askRecord(channel, mode, key, answer);
  // Only a full one-byte answer sets the value; a result of -1 or 0 leaves it as the caller had
  // it.
  if (count == 1) {
    value = answer[0];
  }
  // The channel is closed after the exchange whether it succeeded or not, so every open this
  // function made is paired with a close.
  if (manage) {
    channel.KeyClose();
  }
  return count;
}

int KeyGetWord(KeyChannel& channel, std::uint8_t mode, std::uint16_t key, std::int16_t& value) {
  if (!channel.KeyOpen()) {
    return 0;
  }
  std::array<std::uint8_t, 2> answer{};
  const int count = askRecord(channel, mode, key, answer);
  if (count > 0) {
    // The dereference is sound because a positive count gives a non-empty span; a single byte 07
    // sets 7, with the high byte taken as 0.
    value = *KeyWordFromAnswer(std::span(answer).first(static_cast<std::size_t>(count)));
  }
  channel.KeyClose();
  return count;
}

int KeyGetByte206(KeyChannel& channel, bool open, std::uint8_t& value) {
  if (open && !channel.KeyOpen()) {
    return 0;
  }
  // The value is cleared before asking, unlike in KeyGetByteEx, so a failed or empty answer leaves
  // 0.
  value = 0;
  std::array<std::uint8_t, 1> answer{};
  const int count = askRecord(channel, kKey206Mode, kKey206, answer);
  if (count == 1) {
    value = answer[0];
  }
  if (open) {
    channel.KeyClose();
  }
  return count;
}

std::string KeyRecordHex(std::uint8_t mode, std::uint16_t key) {
  const Bytes record = BuildGetKeyRecord(mode, key, 1);
  std::string text;
  // The 19-byte record yields 57 characters, each byte written as a blank and two hex digits; for
  // example, a low key byte of 206 shows as " CE".
  for (const std::uint8_t byte : record) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    text.push_back(' ');
    text.push_back(kDigits[byte >> 4]);
    text.push_back(kDigits[byte & 0x0F]);
  }
  return text;
}

}  // namespace vorn
