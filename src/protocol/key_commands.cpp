/*
 * Sends text key commands and reads their answers. Every operation first checks its name and
 * values and refuses unsafe ones; then it opens, writes, waits, reads or closes as its kind needs.
 * The "do" commands open through KeyOpen. KeySetVal and KeyGetVal expect a port the caller already
 * opened. KeyGetValBytes opens and closes around its own read. Write and read results are stored
 * in LastPortError along the way.
 */
#include "protocol/key_commands.h"

#include <algorithm>

#include "protocol/answer_text.h"
#include "protocol/command_builders.h"

namespace vorn {

namespace {

// Sends a command; true when the write failed.
bool send(KeyChannel& channel, const Bytes& command) {
  const int result = channel.printers().PrtWriteData(command);
  channel.selected().LastPortError = result;
  // The sense is inverted: true means the write failed, which matches the failure-is-true
  // convention of the "do" commands.
  return result != kPrtOk;
}

// A command that would not reach the printer as one line is refused: nothing
// is sent, LastPortError is kPrtBadArgument.
bool refused(KeyChannel& channel, bool sendable) {
  // On a sendable command LastPortError is left as it was.
  if (!sendable) {
    channel.selected().LastPortError = kPrtBadArgument;
  }
  return !sendable;
}

// The printer ends each text answer with a 00 byte, so the read ends there
// instead of waiting for the line to go quiet; an answer without it still
// ends after the quiet gap.
std::string getVal(KeyChannel& channel, std::string_view key, int waitMs) {
  // The refusal is checked first, so nothing is written for a bad name. An empty key is sendable
  // and skips the write, so only the read below happens.
  if (refused(channel, IsSendableName(key)) || (!key.empty() && send(channel, BuildKeyGetVal(key)))) {
    return {};
  }
  channel.clock().sleepMs(waitMs);
  Bytes answer(kKeyAnswerCapacity);
  std::size_t count = 0;
  const int result = channel.printers().PrtReadDataEOF(answer, 0, answer.size(), 0, kKeyAnswerEnd, count);
  if (result != kPrtOk) {
    // On a successful read, LastPortError keeps the write result, or, when no write was made,
    // whatever it held before.
    channel.selected().LastPortError = result;
    return {};
  }
  // The count is clamped to the 512-byte buffer, and AnswerText drops the closing 00.
  return AnswerText(std::span(answer).first(std::min(count, answer.size())));
}

}  // namespace

bool KeyDo(KeyChannel& channel, std::string_view action) { return KeyDoEx(channel, action, true); }

bool KeyDoKeepOpen(KeyChannel& channel, std::string_view action) {
  // The short-circuit order matters: a refused command opens nothing, and a failed open gives true
  // without writing.
  return refused(channel, IsSendableName(action)) || !channel.KeyOpen() || send(channel, BuildKeyDo(action));
}

bool KeyDoEx(KeyChannel& channel, std::string_view action, bool manage) {
  // When `manage` is false the command goes out on whatever port the caller opened.
  if (refused(channel, IsSendableName(action)) || (manage && !channel.KeyOpen())) {
    return true;
  }
  const bool failed = send(channel, BuildKeyDo(action));
  // The close happens even after a failed write, because the open succeeded.
  if (manage) {
    channel.KeyClose();
  }
  return failed;
}

bool KeyDoArg(KeyChannel& channel, std::string_view action, std::string_view arg) {
  return refused(channel, IsSendableName(action) && IsSendableValue(arg)) || !channel.KeyOpen() ||
         send(channel, BuildKeyDoArg(action, arg));
}

bool KeyDoArgs(KeyChannel& channel, std::string_view action, std::string_view first, std::string_view second) {
  return refused(channel, IsSendableName(action) && IsSendableName(first) && IsSendableValue(second)) ||
         !channel.KeyOpen() || send(channel, BuildKeyDoArgs(action, first, second));
}

bool KeySetVal(KeyChannel& channel, std::string_view key, std::string_view value) {
  // There is no open here; with no open port the write result is what reports the failure.
  return refused(channel, IsSendableName(key) && IsSendableValue(value)) ||
         send(channel, BuildKeySetVal(key, value, false));
}

bool KeySetValLower(KeyChannel& channel, std::string_view key, std::string_view value) {
  return refused(channel, IsSendableName(key) && IsSendableValue(value)) ||
         send(channel, BuildKeySetVal(key, value, true));
}

std::string KeyGetVal(KeyChannel& channel, std::string_view key) { return getVal(channel, key, kKeyAnswerWaitMs); }

std::string KeyGetValWait(KeyChannel& channel, std::string_view key, int waitMs) {
  return getVal(channel, key, waitMs);
}

int KeyGetValBytes(KeyChannel& channel, std::string_view key, std::span<std::uint8_t> buffer) {
  if (refused(channel, IsSendableName(key))) {
    // A refusal gives -1 and an open failure gives 0, so callers can tell the two apart.
    return -1;
  }
  if (!channel.KeyOpen()) {
    return 0;
  }
  // Stays -1 when the write or the read fails.
  int received = -1;
  if (!send(channel, BuildKeyGetVal(key))) {
    channel.clock().sleepMs(kKeyBytesWaitMs);
    std::size_t count = 0;
    const int result = channel.printers().PrtReadData(buffer, count);
    channel.selected().LastPortError = result;
    if (result == kPrtOk) {
      // The count is clamped to the caller's buffer size.
      received = static_cast<int>(std::min(count, buffer.size()));
    }
  }
  // Reached on every path after a successful open, so the port never stays open.
  channel.KeyClose();
  return received;
}

}  // namespace vorn
