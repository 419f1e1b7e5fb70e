/*
 * Carries out the RFID dialog's exchanges over the key channel. Each public operation first checks
 * its input text. It then opens the channel through a scope guard, so every return closes it,
 * drains stale bytes, sends a key command plus model-dependent page lines, waits, reads the answer
 * and reports a message key through the Report callback. Model traits, chosen once from the
 * printer's base name, decide whether CLS, CPCL header and PRINT lines are sent, whether
 * write-and-verify goes as two commands, and whether the version is read.
 */
#include "params/rfid_operations.h"

#include <algorithm>
#include <chrono>

#include "protocol/key_commands.h"
#include "protocol/key_names.h"

namespace vorn {

// Each level ties its value key to its inclusive limits and to the key of the range message that
// writeLevel fills with them.
const RfidLevel kRfidPowerLevel{kValRfidPowerLevel, kRfidPowerMin, kRfidPowerMax, kRfidPowerRange};
const RfidLevel kRfidRssiLevel{kValRfidRssiLevel, kRfidRssiMin, kRfidRssiMax, kRfidRssiRange};

namespace {

// Capacity of one read pass.
constexpr std::size_t kRfidBufferSize = 512;
// A write answer is read with room for six bytes, the size of the paired answer that
// EvaluateRfidWrite recognises.
constexpr std::size_t kRfidWriteAnswerSize = 6;

// Closes the channel when it leaves scope, so every path of an operation ends
// with the port closed and the printer object destroyed.
class OpenChannel {
 public:
  // Opens in the constructor and records the result, so the destructor closes only a channel that
  // opened.
  explicit OpenChannel(KeyChannel& channel) : channel_(channel), open_(channel.KeyOpen()) {}
  ~OpenChannel() {
    if (open_) channel_.KeyClose();
  }
  OpenChannel(const OpenChannel&) = delete;
  OpenChannel& operator=(const OpenChannel&) = delete;
  [[nodiscard]] bool open() const { return open_; }

 private:
  KeyChannel& channel_;
  bool open_;
};

}  // namespace

RfidOperations::RfidOperations(KeyChannel& channel, std::string_view prtBasName, Report report)
    : channel_(channel), traits_(RfidTraitsOf(prtBasName)), report_(std::move(report)) {}

std::optional<std::string> RfidOperations::readTag(std::string_view lengthText, const DataSink& showData) {
  const auto length = CheckRfidReadLength(lengthText);
  if (!length) {
    // The maximum length fills the "%s" in the message text.
    error(kRfidBadReadLength, {std::to_string(kRfidMaxReadLength)});
    return std::nullopt;
  }
  OpenChannel open(channel_);
  // A failed open has already been reported by the channel, so nothing more is reported here.
  if (!open.open() || !openForTag(kRfidReadFailed)) return std::nullopt;
  if (!sendTagCommand(RfidReadCommand(*length))) {
    error(kRfidReadFailed);
    return std::nullopt;
  }
  // The trailing page lines go after the tag command and before the fixed wait.
  if (!sendTrailingLines()) {
    error(kRfidWriteFailed);
    return std::nullopt;
  }
  waitInSteps(kRfidReadWaitMs);
  // A timed-out poll returns no bytes, and EvaluateRfidRead treats that as a failed read.
  auto data = EvaluateRfidRead(pollAnswer(kRfidReadPollMs));
  if (!data) {
    error(kRfidReadFailed);
    return std::nullopt;
  }
  // The data is handed on before the success message is reported.
  if (showData) showData(*data);
  info(kRfidReadDone);
  // Clears whatever the printer sent after the answer, so the next operation starts with an empty
  // input.
  drain();
  return data;
}

void RfidOperations::writeTag(std::string_view data) {
  if (!IsRfidHexData(data)) {
    error(kRfidBadHexData);
    return;
  }
  OpenChannel open(channel_);
  if (!open.open() || !openForTag(kRfidWriteFailed)) return;
  if (!sendTagCommand(RfidWriteCommand(data)) || !sendTrailingLines()) {
    error(kRfidWriteFailed);
    return;
  }
  waitInSteps(kRfidWriteWaitMs);
  // A read error also gives no bytes, which EvaluateRfidWrite reports as sent rather than as
  // failed.
  info(EvaluateRfidWrite(readOnce(kRfidWriteAnswerSize)));
  drain();
}

std::optional<std::string> RfidOperations::writeAndVerifyTag(std::string_view lengthText, std::string_view data,
                                                             const DataSink& showData) {
  const auto length = CheckRfidReadLength(lengthText);
  if (!length) {
    error(kRfidBadReadLength, {std::to_string(kRfidMaxReadLength)});
    return std::nullopt;
  }
  if (!IsRfidHexData(data)) {
    error(kRfidBadHexData);
    return std::nullopt;
  }
  OpenChannel open(channel_);
  if (!open.open() || !openForTag(kRfidWriteFailed)) return std::nullopt;
  // On split-verify models the write and the read go as two commands, and && skips the read when
  // the write fails. Other models take one combined command.
  const bool sent = traits_.splitVerify
                        ? sendTagCommand(RfidWriteCommand(data)) && sendTagCommand(RfidReadCommand(*length))
                        : sendTagCommand(RfidWriteVerifyCommand(*length, data));
  if (!sent) {
    error(kRfidWriteFailed);
    return std::nullopt;
  }
  // Here the wait comes before the trailing lines, unlike in readTag.
  waitInSteps(kRfidWriteWaitMs);
  if (!sendTrailingLines()) {
    error(kRfidWriteFailed);
    return std::nullopt;
  }
  RfidVerifyVerdict verdict = EvaluateRfidVerify(pollAnswer(kRfidVerifyPollMs), data);
  if (verdict.dataRead && showData) showData(*verdict.dataRead);
  info(verdict.key);
  drain();
  // The data read back is returned even when it differed from what was written, in which case the
  // message is kRfidWriteSent.
  return std::move(verdict.dataRead);
}

RfidParameters RfidOperations::readParameters() {
  RfidParameters parameters;
  OpenChannel open(channel_);
  // A failed open returns all texts empty and no version.
  if (!open.open()) return parameters;
  drain();
  // Each value waits up to kRfidValueWaitMs for its answer.
  parameters.power = KeyGetValWait(channel_, kValRfidPowerLevel, kRfidValueWaitMs);
  parameters.rssi = KeyGetValWait(channel_, kValRfidRssiLevel, kRfidValueWaitMs);
  if (traits_.reportsVersion) parameters.version = KeyGetValWait(channel_, kValRfidVersion, kRfidValueWaitMs);
  return parameters;
}

void RfidOperations::writeLevel(const RfidLevel& level, std::string_view text) {
  // The trimmed text, not the parsed number, is what gets sent.
  const auto value = CheckRfidLevel(text, level.low, level.high);
  if (!value) {
    // The range message is filled with the low and high limits, in that order.
    report_({false, level.rangeKey, {std::to_string(level.low), std::to_string(level.high)}});
    return;
  }
  OpenChannel open(channel_);
  if (!open.open()) return;
  drain();
  // A true result from KeySetVal counts as a failure here, as it does in sendTagCommand.
  if (KeySetVal(channel_, level.key, *value)) {
    error(kRfidSendFailed);
    return;
  }
  // Only one short pause and a single read follow, with no polling and no final drain.
  channel_.clock().sleepMs(kRfidLevelAnswerWaitMs);
  info(EvaluateRfidLevelAnswer(readOnce(kRfidBufferSize)));
}

void RfidOperations::calibrate() {
  OpenChannel open(channel_);
  if (!open.open()) return;
  drain();
  // No answer is read; the message tells the user to wait.
  if (KeyDoEx(channel_, kDoRfidCalibrate, false)) {
    error(kRfidSendFailed);
  } else {
    info(kRfidSentWait);
  }
}

// Drains first, then sends the print key, then CLS unless the model's traits skip it. `failureKey`
// lets each caller report its own failure.
bool RfidOperations::openForTag(const char* failureKey) {
  drain();
  if (KeyDoEx(channel_, kDoRfidPrint, false) || (traits_.sendsCls && !sendLine(kRfidClsLine))) {
    error(failureKey);
    return false;
  }
  return true;
}

bool RfidOperations::sendLine(std::string_view line) {
  const Bytes bytes(line.begin(), line.end());
  const int result = channel_.printers().PrtWriteData(bytes);
  // The write result is recorded on the selected printer whether or not it succeeded.
  channel_.selected().LastPortError = result;
  return result == kPrtOk;
}

bool RfidOperations::sendTagCommand(const std::string& command) { return !KeySetVal(channel_, kValRfidWr, command); }

bool RfidOperations::sendTrailingLines() {
  return (!traits_.cpclHeader || sendLine(kRfidCpclHeaderLine)) && (!traits_.printLine || sendLine(kRfidPrintLine));
}

// Rounds up to whole steps: 1000 ms gives 20 sleeps of 50 ms, and 70 ms gives two sleeps, 100 ms
// in all.
void RfidOperations::waitInSteps(int milliseconds) {
  for (int waited = 0; waited < milliseconds; waited += kRfidWaitStepMs) channel_.clock().sleepMs(kRfidWaitStepMs);
}

// Reads until the first pass that brings at least one byte, for at most
// `limitMs`, with a step's pause between passes.
Bytes RfidOperations::pollAnswer(int limitMs) {
  const auto start = channel_.clock().now();
  for (;;) {
    Bytes answer = readOnce(kRfidBufferSize);
    if (!answer.empty()) return answer;
    // The first read happens before the limit is checked, so even a limit of 0 gets one pass.
    if (channel_.clock().now() - start >= std::chrono::milliseconds(limitMs)) return {};
    channel_.clock().sleepMs(kRfidWaitStepMs);
  }
}

Bytes RfidOperations::readOnce(std::size_t capacity) {
  Bytes buffer(capacity, 0);
  std::size_t count = 0;
  // A failed read returns no bytes, the same as a read that brought nothing.
  if (channel_.printers().PrtReadDataEOF(buffer, 0, capacity, 0, 0, count) != kPrtOk) return {};
  buffer.resize(std::min(count, capacity));
  return buffer;
}

// Reads once and throws the bytes away.
void RfidOperations::drain() { static_cast<void>(readOnce(kRfidBufferSize)); }

void RfidOperations::error(const char* key, std::vector<std::string> values) {
  report_({true, key, std::move(values)});
}

void RfidOperations::info(const char* key) { report_({false, key, {}}); }

}  // namespace vorn
