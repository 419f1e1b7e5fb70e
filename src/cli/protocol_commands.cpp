/*
 * Dispatches the protocol-level commands (detect, version, getval, setval, do, block, getkey and
 * setkey) to handlers that share one ProtocolSession per call. Each handler checks its words first
 * and returns the usage exit code without touching the printer. It then checks that the printer
 * object was created, opens what it needs and records the request in the JSON report. "block read"
 * with --decode goes to the parameter-dialog code before any session is made here. Printer
 * failures go through the session, which turns the port error into an exit code.
 */
#include "cli/protocol_commands.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string_view>

#include "cli/block_dump.h"
#include "cli/params_command.h"
#include "cli/protocol_session.h"
#include "core/bytes.h"
#include "device/protocol_type.h"
#include "device/result_codes.h"
#include "protocol/command_builders.h"
#include "protocol/firmware_version.h"
#include "protocol/key_commands.h"
#include "protocol/key_records.h"
#include "protocol/param_block.h"
#include "protocol/protocol_detection.h"

namespace vorn::cli {

namespace {

using Words = std::vector<std::string>;

// Every usage error passes through here, so the message format and exit code stay the same.
int usage(VornctlContext& context, const std::string& message) {
  std::fprintf(context.err, "vornctl: %s (see vornctl --help)\n", message.c_str());
  return kExitUsage;
}

// Accepts only a decimal whole number within [low, high], with no spaces, no plus sign and no
// trailing text. For example "300" with 0 to 255 gives nothing, and so does "12a".
std::optional<long> number(const std::string& text, long low, long high) {
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

// Key and action names are sent inside double quotes, so dpi goes out as "dpi".
std::string quoted(const std::string& name) { return std::string("\"").append(name).append("\""); }

// A key or action name as typed: not empty, and without quotes or line ends,
// which the name's own quotes would not hold.
bool plainName(const std::string& name) { return !name.empty() && IsSendableValue(name); }

// Opens the channel for a command that does not open it itself.
bool open(ProtocolSession& session) { return session.created() == kPrtOk && session.channel().KeyOpen(); }

// Tells the two ways open can fail apart: a creation failure reports its own code, while a failed
// KeyOpen takes the port's last error.
int openFailure(ProtocolSession& session) {
  return session.created() != kPrtOk ? session.fail("creating the printer object", session.created())
                                     : session.failWithLastError("opening the port");
}

// detect opens the port by its port string rather than through KeyOpen, and closes it before
// looking at the result, so the port is released even when the question failed. The error is taken
// right after the question and before the close.
int runDetect(const Words& words, ProtocolSession& session, VornctlContext& context) {
  if (words.size() != 1) {
    return usage(context, "detect takes no arguments");
  }
  const int opened = session.printers().TsplOpenPort(session.selected().CurPortString);
  if (!PortOpened(opened)) {
    return session.fail("opening the port", opened);
  }
  const int code = AskProtocolQuestion(session.channel());
  const int result = session.selected().LastPortError;
  session.printers().TsplClosePort();
  if (result != kPrtOk) {
    return session.fail("asking the protocol", result);
  }
  context.report.set("code", code);
  context.report.set("name", ProtocolTypeName(code));
  std::fprintf(context.out, "%d %s\n", code, ProtocolTypeName(code).c_str());
  return kExitOk;
}

int runVersion(const Words& words, ProtocolSession& session, VornctlContext& context) {
  if (words.size() != 1) {
    return usage(context, "version takes no arguments");
  }
  if (session.created() != kPrtOk) {
    return openFailure(session);
  }
  // An empty version with no port error means the printer answered but not in a usable form, and
  // that case gets its own wording.
  const auto version = ReadFirmwareVersion(session.channel());
  if (!version) {
    const int result = session.selected().LastPortError;
    return session.fail(result == kPrtOk ? "reading the version (no valid answer)" : "reading the version", result);
  }
  context.report.set("version", FirmwareVersionText(*version));
  std::fprintf(context.out, "%s\n", FirmwareVersionText(*version).c_str());
  return kExitOk;
}

int runGetVal(const Words& words, ProtocolSession& session, VornctlContext& context) {
  if (words.size() != 2 || !plainName(words[1])) {
    return usage(context, "getval needs one key name, for example: getval dpi");
  }
  if (!open(session)) {
    return openFailure(session);
  }
  // The value is read first, then the port error, then the channel is closed; the value is used
  // only when the error is kPrtOk.
  const std::string value = KeyGetVal(session.channel(), quoted(words[1]));
  const int result = session.selected().LastPortError;
  session.channel().KeyClose();
  if (result != kPrtOk) {
    return session.fail("reading " + words[1], result);
  }
  context.report.set("key", words[1]);
  context.report.set("value", value);
  std::fprintf(context.out, "%s\n", value.c_str());
  return kExitOk;
}

// --lower may appear anywhere; every other word is positional, and exactly a key and a value must
// remain.
int runSetVal(const Words& words, ProtocolSession& session, VornctlContext& context) {
  Words plain;
  bool lower = false;
  for (std::size_t i = 1; i < words.size(); ++i) {
    if (words[i] == "--lower") {
      lower = true;
    } else {
      plain.push_back(words[i]);
    }
  }
  if (plain.size() != 2 || !plainName(plain[0]) || !IsSendableValue(plain[1])) {
    return usage(context, "setval needs a key name and a value without quotes or line ends");
  }
  context.report.set("key", plain[0]);
  context.report.set("value", plain[1]);
  context.report.set("lower", lower);
  if (!open(session)) {
    return openFailure(session);
  }
  // true means the write failed. The channel is closed either way before the result is reported.
  const bool failed = lower ? KeySetValLower(session.channel(), quoted(plain[0]), plain[1])
                            : KeySetVal(session.channel(), quoted(plain[0]), plain[1]);
  session.channel().KeyClose();
  return failed ? session.failWithLastError("writing " + plain[0]) : kExitOk;
}

int runDo(const Words& words, ProtocolSession& session, VornctlContext& context) {
  // do takes an action and at most two arguments, and each of them must be sendable.
  if (words.size() < 2 || words.size() > 4 || !plainName(words[1]) ||
      (words.size() == 3 && !IsSendableValue(words[2])) ||
      (words.size() == 4 && (!IsSendableValue(words[2]) || !IsSendableValue(words[3])))) {
    return usage(context, "do needs an action and at most two arguments without quotes or line ends");
  }
  if (session.created() != kPrtOk) {
    return openFailure(session);
  }
  context.report.set("action", words[1]);
  JsonValue arguments = JsonValue::array();
  for (std::size_t i = 2; i < words.size(); ++i) arguments.push(words[i]);
  context.report.set("arguments", std::move(arguments));
  KeyChannel& channel = session.channel();
  const std::string action = quoted(words[1]);
  bool failed = false;
  // The bare action is sent without a KeyClose here; the forms with arguments close the channel
  // afterwards.
  if (words.size() == 2) {
    failed = KeyDo(channel, action);
  } else {
    failed = words.size() == 3 ? KeyDoArg(channel, action, words[2]) : KeyDoArgs(channel, action, words[2], words[3]);
    channel.KeyClose();
  }
  return failed ? session.failWithLastError("sending " + words[1]) : kExitOk;
}

// Only "block read" and "block read --out FILE" reach a success path; --decode is routed away
// earlier by RunProtocolCommand.
int runBlockRead(const Words& words, ProtocolSession& session, VornctlContext& context) {
  std::optional<std::string> outFile;
  if (words.size() == 4 && words[2] == "--out") {
    outFile = words[3];
  } else if (words.size() != 2) {
    return usage(context, "block read takes only --out FILE");
  }
  if (session.created() != kPrtOk) {
    return openFailure(session);
  }
  ParamBlock block{};
  const ParamBlockRead read = ReadParamBlock(session.channel(), block);
  if (!read.ok()) {
    return session.fail("reading the parameter block (" + read.text + ")", session.selected().LastPortError);
  }
  // file is null in the report when the block is printed rather than saved.
  context.report.set("file", outFile ? JsonValue(*outFile) : JsonValue());
  if (!outFile) {
    PrintBlockDump(block, context);
    return kExitOk;
  }
  context.report.set("block", JsonHex(block));
  // The file is truncated and written as raw bytes. The stream is closed before it is checked, so
  // a failed flush counts as a failure too, and any failure is reported as a usage error.
  std::ofstream out(*outFile, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size()));
  out.close();
  if (!out) {
    return usage(context, "cannot write " + *outFile);
  }
  return kExitOk;
}

int runBlockWrite(const Words& words, ProtocolSession& session, VornctlContext& context) {
  if (words.size() != 3) {
    return usage(context, "block write needs one file of 256 bytes");
  }
  const auto bytes = ReadFileBytes(words[2]);
  // An unreadable file and a file of the wrong size get the same message.
  if (!bytes || bytes->size() != kParamBlockSize) {
    return usage(context, "block write needs a file of exactly 256 bytes: " + words[2]);
  }
  if (session.created() != kPrtOk) {
    return openFailure(session);
  }
  context.report.set("file", words[2]);
  ParamBlock block{};
  std::copy(bytes->begin(), bytes->end(), block.begin());
  if (!WriteParamBlock(session.channel(), block)) {
    return session.failWithLastError("writing the parameter block");
  }
  return kExitOk;
}

int runBlock(const Words& words, ProtocolSession& session, VornctlContext& context) {
  if (words.size() >= 2 && words[1] == "read") {
    return runBlockRead(words, session, context);
  }
  if (words.size() >= 2 && words[1] == "write") {
    return runBlockWrite(words, session, context);
  }
  return usage(context, "block needs read or write");
}

// The last of --text, --byte or --word wins, and the two remaining words are KEY and LEN. --byte
// requires LEN 1 and --word requires LEN 2, for example "getkey 40 2 --word".
int runGetKey(const Words& words, ProtocolSession& session, VornctlContext& context) {
  std::string kind = "--text";
  Words plain;
  for (std::size_t i = 1; i < words.size(); ++i) {
    if (words[i] == "--text" || words[i] == "--byte" || words[i] == "--word") {
      kind = words[i];
    } else {
      plain.push_back(words[i]);
    }
  }
  const auto key = plain.size() == 2 ? number(plain[0], 0, 65535) : std::nullopt;
  const auto length = plain.size() == 2 ? number(plain[1], 1, 255) : std::nullopt;
  if (!key || !length || (kind == "--byte" && *length != 1) || (kind == "--word" && *length != 2)) {
    return usage(context, "getkey needs KEY (0-65535) and LEN (1-255; 1 with --byte, 2 with --word)");
  }
  if (session.created() != kPrtOk) {
    return openFailure(session);
  }
  KeyChannel& channel = session.channel();
  // The record mode comes from the channel's modes and is passed to every key call below.
  const std::uint8_t mode = channel.modes().KeyRecordMode;
  const auto keyNumber = static_cast<std::uint16_t>(*key);
  context.report.set("key", *key);
  context.report.set("kind", kind.substr(2));
  // Only the text read opens and closes the channel here; byte and word reads call the key
  // functions directly.
  if (kind == "--text") {
    if (!channel.KeyOpen()) {
      return openFailure(session);
    }
    const std::string text = KeyGetText(channel, mode, keyNumber, static_cast<std::uint8_t>(*length));
    const int result = session.selected().LastPortError;
    channel.KeyClose();
    if (result != kPrtOk) {
      return session.fail("reading key " + plain[0], result);
    }
    context.report.set("value", text);
    std::fprintf(context.out, "%s\n", text.c_str());
    return kExitOk;
  }
  long value = 0;
  int count = 0;
  if (kind == "--byte") {
    std::uint8_t byte = 0;
    count = KeyGetByte(channel, mode, keyNumber, byte);
    value = byte;
  } else {
    std::int16_t word = 0;
    count = KeyGetWord(channel, mode, keyNumber, word);
    // The word is signed, so a stored 0xFFFF prints as -1.
    value = word;
  }
  // A count of zero or less is a failure; when the port shows no error, "(no answer)" is added to
  // the message.
  if (count <= 0) {
    const int result = session.selected().LastPortError;
    return session.fail("reading key " + plain[0] + (result == kPrtOk ? " (no answer)" : ""), result);
  }
  context.report.set("value", value);
  std::fprintf(context.out, "%ld\n", value);
  return kExitOk;
}

// What a setkey command line asks for.
struct SetKeyRequest {
  std::uint16_t key = 0;
  // The flag is kept as typed, with its two dashes, which is why callers strip them with
  // substr(2).
  std::string kind;
  std::string value;
  long number = 0;
  // Stays 0 until --len is seen, which also lets the parser refuse a second --len.
  long length = 0;
  bool lower = false;
};

// The request, when the words form one: KEY and exactly one of --byte N,
// --word N, or --text T with --len N and perhaps --lower.
std::optional<SetKeyRequest> parseSetKey(const Words& words) {
  // Each flag may be given once; a second kind flag or a second --len falls to the last branch and
  // rejects the request.
  const auto key = words.size() >= 2 ? number(words[1], 0, 65535) : std::nullopt;
  if (!key) {
    return std::nullopt;
  }
  SetKeyRequest request;
  request.key = static_cast<std::uint16_t>(*key);
  for (std::size_t i = 2; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word == "--lower") {
      request.lower = true;
    } else if ((word == "--byte" || word == "--word" || word == "--text") && request.kind.empty() &&
               i + 1 < words.size()) {
      request.kind = word;
      request.value = words[++i];
    } else if (word == "--len" && request.length == 0 && i + 1 < words.size()) {
      const auto length = number(words[++i], 1, 255);
      if (!length) {
        return std::nullopt;
      }
      request.length = *length;
    } else {
      return std::nullopt;
    }
  }
  // Text needs --len, while byte and word reject both --len and --lower.
  if (request.kind == "--text") {
    return request.length > 0 ? std::optional(request) : std::nullopt;
  }
  if (request.kind.empty() || request.length != 0 || request.lower) {
    return std::nullopt;
  }
  // Word values accept -32768 to 65535, so both signed and unsigned forms can be typed; -1 and
  // 65535 send the same 16 bits.
  const auto value = request.kind == "--byte" ? number(request.value, 0, 255) : number(request.value, -32768, 65535);
  if (!value) {
    return std::nullopt;
  }
  request.number = *value;
  return request;
}

int runSetKey(const Words& words, ProtocolSession& session, VornctlContext& context) {
  const auto request = parseSetKey(words);
  if (!request) {
    return usage(context, "setkey needs KEY and --byte N, --word N or --text T --len N [--lower]");
  }
  context.report.set("key", request->key);
  context.report.set("kind", request->kind.substr(2));
  context.report.set("value", request->kind == "--text" ? JsonValue(request->value) : JsonValue(request->number));
  if (!open(session)) {
    return openFailure(session);
  }
  KeyChannel& channel = session.channel();
  const std::uint8_t mode = channel.modes().KeyRecordMode;
  int result = 0;
  if (request->kind == "--byte") {
    result = KeySetByte(channel, mode, request->key, static_cast<std::uint8_t>(request->number));
  } else if (request->kind == "--word") {
    // Going through uint16 keeps the low 16 bits, so 40000 is sent as the signed word -25536.
    result =
        KeySetWord(channel, mode, request->key, static_cast<std::int16_t>(static_cast<std::uint16_t>(request->number)));
  } else {
    result = KeySetBytes(channel, mode, request->key, request->value, static_cast<std::uint8_t>(request->length),
                         request->lower);
  }
  channel.KeyClose();
  // Any non-zero result from the set functions counts as a failure.
  return result != 0 ? session.failWithLastError("writing key " + words[1]) : kExitOk;
}

}  // namespace

int RunProtocolCommand(const std::vector<std::string>& words, const std::string& port, VornctlContext& context) {
  // --decode anywhere after "block read" sends the command to RunBlockDecode before a session is
  // made here.
  if (words.size() >= 2 && words[0] == "block" && words[1] == "read" &&
      std::find(words.begin(), words.end(), "--decode") != words.end()) {
    return RunBlockDecode(words, port, context);
  }
  ProtocolSession session(port, context);
  // at throws std::out_of_range on an empty list, so callers must pass at least the command word.
  const std::string& command = words.at(0);
  if (command == "detect") {
    return runDetect(words, session, context);
  }
  if (command == "version") {
    return runVersion(words, session, context);
  }
  if (command == "getval") {
    return runGetVal(words, session, context);
  }
  if (command == "setval") {
    return runSetVal(words, session, context);
  }
  if (command == "do") {
    return runDo(words, session, context);
  }
  if (command == "block") {
    return runBlock(words, session, context);
  }
  if (command == "getkey") {
    return runGetKey(words, session, context);
  }
  // Every command word not matched above is handled as setkey.
  return runSetKey(words, session, context);
}

}  // namespace vorn::cli
