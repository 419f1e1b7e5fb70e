/*
 * Implements the rfid command on top of RfidOperations. parse checks the words. The tag data, read
 * length and power or RSSI level are then checked before any printer is touched, and the model
 * comes from --model or the printer list. A ProtocolSession supplies the key channel, and every
 * message the operations raise is collected. The last message decides the verdict printed, the
 * --json fields and the exit code. Data from a read or a verified write arrives through a callback
 * and is printed first.
 */
#include "cli/rfid_command.h"

#include <cstring>
#include <optional>

#include "cli/listed_model.h"
#include "cli/protocol_session.h"
#include "params/key_filters.h"
#include "params/rfid_operations.h"

namespace vorn::cli {

namespace {

struct RfidRequest {
  std::string operation;
  std::string value;
  bool verify = false;
  // The read length is kept as text, and CheckRfidReadLength checks it only for read and verified
  // write.
  std::string length{kRfidDefaultReadLength};
  std::string model;
};

int usage(VornctlContext& context, const std::string& message) {
  std::fprintf(context.err, "vornctl: %s (see vornctl help rfid)\n", message.c_str());
  return kExitUsage;
}

std::optional<RfidRequest> parse(const std::vector<std::string>& words, std::string& error) {
  RfidRequest request;
  for (std::size_t i = 1; i < words.size(); ++i) {
    const std::string& word = words[i];
    // A repeated --length or --model keeps the last value; --verify may stand anywhere.
    if (word == "--length" || word == "--model") {
      if (i + 1 >= words.size()) {
        error = word + " needs a value";
        return std::nullopt;
      }
      (word == "--length" ? request.length : request.model) = words[++i];
    } else if (word == "--verify") {
      request.verify = true;
    } else if (request.operation.empty()) {
      request.operation = word;
    } else if (request.value.empty()) {
      request.value = word;
    } else {
      error = "rfid takes one value, not '" + word + "'";
      return std::nullopt;
    }
  }
  const std::string& op = request.operation;
  // write, power and rssi need exactly one value; read and calibrate take none. The checks run in
  // order, so only the first problem is reported. For example, 'rfid power' alone gives 'rfid
  // power needs a value', and no bare word at all gives the first message.
  const bool takesValue = op == "write" || op == "power" || op == "rssi";
  if (op != "read" && op != "calibrate" && !takesValue) {
    error = "rfid needs read, write DATA, power N, rssi N or calibrate";
  } else if (takesValue && request.value.empty()) {
    error = "rfid " + op + " needs a value";
  } else if (!takesValue && !request.value.empty()) {
    error = "rfid " + op + " takes no value";
  } else if (request.verify && op != "write") {
    error = "--verify belongs to rfid write";
  }
  if (!error.empty()) return std::nullopt;
  return request;
}

// Tag data as the window's field takes it: the characters its key filter lets
// through, small letters as capitals, at most 24.
std::optional<std::string> tagData(const std::string& typed) {
  std::string data;
  // Each character passes through the RfidData key filter. A refused character, or one the filter
  // turns into backspace, rejects the whole data rather than being dropped.
  for (const char c : typed) {
    const auto key = FilterKey(KeyFilter::RfidData, static_cast<unsigned char>(c));
    if (!key || *key == kKeyBackspace) return std::nullopt;
    data.push_back(static_cast<char>(*key));
  }
  if (data.size() > static_cast<std::size_t>(kRfidWriteCapacity)) return std::nullopt;
  return data;
}

// What the window's messages say, for the terminal.
const char* describe(const char* key) {
  struct Text {
    const char* key;
    const char* text;
  };
  static constexpr Text kTexts[] = {
      {kRfidBadReadLength, "the read length must be an even number from 2 to 12"},
      {kRfidReadFailed, "reading the tag failed"},
      {kRfidReadDone, "the tag has been read"},
      {kRfidWriteFailed, "writing the tag failed"},
      {kRfidWriteOk, "written"},
      {kRfidWriteSent, "the write command was sent; the printer did not confirm the write"},
      {kRfidSendFailed, "the command could not be sent"},
      {kRfidSent, "the command was sent; the printer did not confirm it"},
      {kRfidSentWait, "the command was sent; wait until the printer has carried it out"},
      {kRfidPowerRange, "the transmit power must be from 0 to 150"},
      {kRfidRssiRange, "the RSSI level must be from 0 to 255"},
      {kRfidBadHexData, "tag data must be hexadecimal digits (0-9, A-F), two for each byte"},
  };
  // Keys are compared by content with strcmp; an unknown key is returned as it stands.
  for (const Text& text : kTexts) {
    if (std::strcmp(text.key, key) == 0) return text.text;
  }
  return key;
}

bool confirmed(const char* key) {
  // Only these three keys count as confirmed. Any other last message, including a write that was
  // sent but not confirmed, leads to exit 1.
  for (const char* good : {kRfidReadDone, kRfidWriteOk, kRfidSentWait}) {
    if (std::strcmp(good, key) == 0) return true;
  }
  return false;
}

}  // namespace

int RunRfidCommand(const std::vector<std::string>& words, const std::string& port, VornctlContext& context) {
  std::string error;
  const auto request = parse(words, error);
  if (!request) return usage(context, error);
  std::optional<std::string> data;
  if (request->operation == "write") {
    data = tagData(request->value);
    // The data is checked twice: first as typed characters, then as hexadecimal.
    if (!data) return usage(context, "tag data is at most 24 characters of 0-9, A-Z and a-z");
    if (!IsRfidHexData(*data)) return usage(context, describe(kRfidBadHexData));
  }
  // A read length matters only when a tag is read, so a plain write ignores --length.
  if ((request->operation == "read" || request->verify) && !CheckRfidReadLength(request->length)) {
    return usage(context, describe(kRfidBadReadLength));
  }
  // power and rssi share one path, and level points at their fixed range; it is nullptr for the
  // other operations.
  const RfidLevel* level = request->operation == "power"  ? &kRfidPowerLevel
                           : request->operation == "rssi" ? &kRfidRssiLevel
                                                          : nullptr;
  if (level && !CheckRfidLevel(request->value, level->low, level->high))
    return usage(context, describe(level->rangeKey));
  // --model skips the printer-list lookup. Without it, an unlisted printer is a usage error,
  // raised before any port is opened.
  const std::string model = request->model.empty() ? ListedModel(context, port) : request->model;
  if (model.empty()) {
    return usage(context, "the printer on " + port + " is not in the printer list; name its model with --model");
  }

  ProtocolSession session(port, context);
  // Only creation is checked here. The port is opened inside the operations, so a failure to open
  // it is detected below by the absence of messages.
  if (session.created() != kPrtOk) return session.openFailure();
  session.selected().PrtDefName = model;
  session.selected().PrtBasName = model;
  std::vector<RfidMessage> messages;
  RfidOperations operations(session.channel(), model,
                            [&messages](const RfidMessage& message) { messages.push_back(message); });
  std::optional<std::string> shown;
  const auto show = [&shown](const std::string& read) { shown = read; };
  if (request->operation == "read") {
    // The bool results are discarded; the verdict comes from the last message instead.
    static_cast<void>(operations.readTag(request->length, show));
  } else if (request->operation == "write" && request->verify) {
    static_cast<void>(operations.writeAndVerifyTag(request->length, *data, show));
  } else if (request->operation == "write") {
    operations.writeTag(*data);
  } else if (level) {
    operations.writeLevel(*level, request->value);
  } else {
    operations.calibrate();
  }
  // A port that did not open reported itself in the channel's box, not as a message.
  if (messages.empty()) return session.failWithLastError("opening the port");
  if (shown) std::fprintf(context.out, "%s\n", shown->c_str());
  const char* last = messages.back().key;
  context.report.set("operation", request->operation);
  context.report.set("data", shown ? JsonValue(*shown) : JsonValue());
  context.report.set("verdict", describe(last));
  context.report.set("confirmed", confirmed(last));
  // A confirmed verdict goes plainly to standard output; any other goes to the error stream with
  // the vornctl prefix.
  std::fprintf(confirmed(last) ? context.out : context.err, "%s%s\n",
               confirmed(last) ? "" : "vornctl: ", describe(last));
  return confirmed(last) ? kExitOk : kExitPrinterError;
}

}  // namespace vorn::cli
