/*
 * Reads the printer's information and status over the TSPL port and turns the answers into display
 * text. The model's entries in the type lists choose how each value is asked: through a
 * key-channel get, or through a fixed command whose raw answer is read after a wait.
 * ReadPrinterInformation and ReadPrinterStatusText open the port, run their reads in a fixed order
 * and close it. A failed single read becomes the read-error text rather than stopping the others.
 * The decoders MileageText, JourneyText, VersionAnswerText and StatusConditions hold the number
 * formats and need no port.
 */
#include "app/printer_information.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/text_helpers.h"
#include "device/key_line_words.h"
#include "device/result_codes.h"
#include "models/product_data.h"
#include "models/type_list.h"
#include "protocol/command_builders.h"
#include "protocol/firmware_version.h"
#include "protocol/fixed_commands.h"
#include "protocol/key_commands.h"
#include "protocol/key_names.h"

namespace vorn {

namespace {

// The status answer is a fixed 20-byte block whose bytes 17 and 18 carry the condition bits, and
// the journey answer is 4 bytes.
constexpr std::size_t kStatusBlockSize = 20;
constexpr std::size_t kJourneySize = 4;
// Waits before the answers are read.
constexpr int kJourneyWaitMs = 600;
constexpr int kPrinterVersionWaitMs = 200;
constexpr int kRawProduceDateWaitMs = 50;
constexpr std::size_t kRawProduceDateSize = 8;
constexpr std::size_t kProduceDateLength = 8;

// The conditions in the order they are listed: byte 18 bits 0x01 to 0x80,
// then byte 17 bits 0x01 to 0x20.
constexpr StatusCondition kStatusConditions[] = {
    {18, 0x01, "FormPrinterStatus_HeadTooHot", "head-too-hot", true},
    {18, 0x02, "FormPrinterStatus_StandBy", "standby", false},
    {18, 0x04, "FormPrinterStatus_Printing", "printing", false},
    {18, 0x08, "FormPrinterStatus_TOF_Error", "tof-error", true},
    {18, 0x10, "FormPrinterStatus_LabelEnd", "label-end", true},
    {18, 0x20, "FormPrinterStatus_RibbonEnd", "ribbon-end", true},
    {18, 0x40, "FormPrinterStatus_LabelSeizing", "label-seizing", true},
    {18, 0x80, "FormPrinterStatus_LabelJumpping", "label-jumping", true},
    {17, 0x01, "FormPrinterStatus_LabelCalibrating", "calibrating", false},
    {17, 0x02, "FormPrinterStatus_CutterError", "cutter-error", true},
    {17, 0x04, "FormPrinterStatus_FormError", "form-error", true},
    {17, 0x08, "FormPrinterStatus_MemoryWriteError", "memory-write-error", true},
    {17, 0x10, "FormPrinterStatus_IllegalCommand", "illegal-command", true},
    {17, 0x20, "FormPrinterStatus_CoverOpen", "cover-open", true},
};

// A number as a general decimal: up to 15 significant digits, no trailing
// zeros ("25.4", "30", "0").
std::string generalNumber(double value) {
  std::array<char, 32> text{};
  // %.15g drops trailing zeros, so 25.40 prints as "25.4" and 30.0 as "30".
  std::snprintf(text.data(), text.size(), "%.15g", value);
  return text.data();
}

std::optional<long long> wholeNumber(std::string_view text) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Empty text, spaces, a leading plus or trailing characters all give nothing, since from_chars
  // reads only an optional minus and digits.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string readError(App& app) { return app.texts.text(kErrReadData); }

std::string typeList(App& app, std::string_view key) { return ReadTypeListKey(app.files, key); }

// The model name followed by a comma occurs in the list (no comma needed before it).
bool inListTail(App& app, std::string_view key) { return InListTail(app.printer.PrtBasName, typeList(app, key)); }

// Writes a fixed command on the open TSPL port, waits and reads up to
// `capacity` bytes; the bytes that arrived.
Bytes askFixed(App& app, std::span<const std::uint8_t> command, int waitMs, std::size_t capacity, Clock& clock) {
  // LastPortError ends up holding the read's result, because the write's result is overwritten a
  // few lines on.
  app.printer.LastPortError = app.printerLib.TsplWriteData(command);
  clock.sleepMs(waitMs);
  Bytes answer(capacity, 0);
  std::size_t count = 0;
  const int read = app.printerLib.TsplReadData(answer, count);
  app.printer.LastPortError = read;
  // A failed read yields no bytes, so the decoders' size checks fail and the caller shows the
  // read-error text.
  answer.resize(read == kPrtOk ? count : 0);
  return answer;
}

std::string printLength(App& app, KeyChannel& channel) {
  const SelectedPrinter& printer = app.printer;
  const std::string mileageModels = typeList(app, "Rowan_Mileage");
  // The mileage key is used when either model name is in "Rowan_Mileage" or the base name is in
  // the GDS list. Other models get the fixed journey command.
  if (InList(printer.PrtDefName, mileageModels) || InList(printer.PrtBasName, mileageModels) ||
      inListTail(app, "GDS")) {
    return MileageText(KeyGetVal(channel, kValMileage)).value_or(readError(app));
  }
  const Bytes answer = askFixed(app, kCmdGetJourney, kJourneyWaitMs, kJourneySize, channel.clock());
  return JourneyText(answer, InList(printer.PrtBasName, typeList(app, "JourneyMM"))).value_or(readError(app));
}

std::string firmwareVersion(App& app, KeyChannel& channel) {
  const SelectedPrinter& printer = app.printer;
  if (app.ftnNumbers.IsFtnSupported("FTNNo_GetFirmwareVer_Type1", printer.PrtBasName).supported ||
      InList(printer.PrtDefName, kNamesWithPrinterVersion)) {
    return KeyGetValWait(channel, kValPrinterVersion, kPrinterVersionWaitMs);
  }
  if (inListTail(app, "GDS")) return KeyGetVal(channel, kValVersion);
  // Models in "VersionLength4" answer with a fourth byte, and all others with three.
  const std::size_t length = inListTail(app, "VersionLength4") ? 4 : 3;
  const Bytes answer = askFixed(app, kCmdGetVersion, kVersionAnswerWaitMs, length, channel.clock());
  return VersionAnswerText(answer).value_or(readError(app));
}

}  // namespace

std::optional<std::string> MileageText(std::string_view answer) {
  const std::optional<long long> count = wholeNumber(answer);
  if (!count) return std::nullopt;
  // A count of 1000 gives round(2540) / 100 = 25.4, shown as "25.4m"; rounding happens before the
  // division, so two decimals at most remain.
  const double metres = std::round(static_cast<double>(*count) * 2.54) / 100.0;
  return generalNumber(metres) + "m";
}

std::optional<std::string> JourneyText(std::span<const std::uint8_t> answer, bool millimetres) {
  if (answer.size() != kJourneySize) return std::nullopt;
  // Bytes are read big-endian: 00 00 03 E8 give 1000. That is "1 (m)" in millimetre mode and 1000
  // / 10 × 3 / 100 = "3 (m)" otherwise.
  const std::uint32_t value = (std::uint32_t{answer[0]} << 24) | (std::uint32_t{answer[1]} << 16) |
                              (std::uint32_t{answer[2]} << 8) | std::uint32_t{answer[3]};
  const double metres = millimetres ? value / 1000.0 : value / 10.0 * 3 / 100;
  return generalNumber(metres) + " (m)";
}

std::optional<std::string> VersionAnswerText(std::span<const std::uint8_t> answer) {
  if (answer.size() != 3 && answer.size() != 4) return std::nullopt;
  std::string text =
      "V " + std::to_string(answer[0]) + "." + std::to_string(answer[1]) + "." + std::to_string(answer[2]);
  // A zero fourth byte adds nothing. So 1,2,3,4 gives "V 1.2.3.Beta4" and 1,2,3,0 gives "V 1.2.3".
  if (answer.size() == 4 && answer[3] != 0) text += ".Beta" + std::to_string(answer[3]);
  return text;
}

std::optional<std::vector<StatusCondition>> StatusConditions(std::span<const std::uint8_t> block) {
  if (block.size() != kStatusBlockSize) return std::nullopt;
  std::vector<StatusCondition> set;
  // Conditions keep the table's order, so bits of byte 18 are listed before those of byte 17. An
  // empty list means no bit is set.
  for (const StatusCondition& condition : kStatusConditions) {
    if ((block[condition.byte] & condition.mask) != 0) set.push_back(condition);
  }
  return set;
}

std::optional<std::vector<std::string>> StatusTextKeys(std::span<const std::uint8_t> block) {
  const auto conditions = StatusConditions(block);
  if (!conditions) return std::nullopt;
  std::vector<std::string> keys;
  for (const StatusCondition& condition : *conditions) keys.emplace_back(condition.key);
  return keys;
}

bool ShowsProduceDate(App& app) {
  if (InList(app.printer.PrtDefName, kNamesWithoutProduceDate)) return false;
  return InList(app.printer.PrtBasName, typeList(app, "GetProduceDateByGDS"));
}

std::optional<PrinterInformation> ReadPrinterInformation(App& app, KeyChannel& channel, bool withProduceDate) {
  const int opened = app.printerLib.TsplOpenPort(app.printer.CurPortString);
  app.printer.LastPortError = opened;
  // On a failed open nothing is read and the port is not closed; the channel shows the open error.
  if (!PortOpened(opened)) {
    channel.showOpenError(opened);
    return std::nullopt;
  }
  PrinterInformation information;
  // The produce date is read before the length and the version, all on the one open port, which is
  // closed only after the last read.
  if (withProduceDate) information.produceDate = GetProduceDate(app, channel);
  information.printLength = printLength(app, channel);
  information.firmwareVersion = firmwareVersion(app, channel);
  app.printerLib.TsplClosePort();
  return information;
}

std::string GetProduceDate(App& app, KeyChannel& channel) {
  if (InList(app.printer.PrtBasName, kModelsWithRawProduceDate)) {
    app.printer.LastPortError = app.printerLib.PrtWriteData(BuildKeyGetVal(kValFactoryProduceTime));
    channel.clock().sleepMs(kRawProduceDateWaitMs);
    Bytes answer(kRawProduceDateSize, 0);
    std::size_t count = 0;
    // This route writes with PrtWriteData rather than the TSPL calls. A failed read or zero bytes
    // gives an empty date, not the read-error text.
    if (app.printerLib.PrtReadData(answer, count) != kPrtOk || count == 0) return {};
    std::string date;
    // Zero bytes are skipped, so padding in the 8-byte answer does not reach the date.
    for (std::size_t at = 0; at < count && at < answer.size(); ++at) {
      if (answer[at] != 0) date.push_back(static_cast<char>(answer[at]));
    }
    return date;
  }
  const std::string answer = KeyGetVal(channel, kValFactoryProduceTime);
  // Only an answer of exactly 8 characters is taken as a date.
  return answer.size() == kProduceDateLength ? answer : readError(app);
}

std::optional<std::string> ReadPrinterStatusText(App& app, KeyChannel& channel) {
  const int opened = app.printerLib.TsplOpenPort(app.printer.CurPortString);
  app.printer.LastPortError = opened;
  if (!PortOpened(opened)) {
    app.messages.ShowErrorBox(app.texts.text(kErrOpenPort));
    return std::nullopt;
  }
  std::array<std::uint8_t, kStatusBlockSize> block{};
  const int count = KeyGetValBytes(channel, kValPrinterStatus, block);
  // A short answer counts as a read error, just like a block of the wrong size.
  const auto keys = count == static_cast<int>(kStatusBlockSize) ? StatusTextKeys(block) : std::nullopt;
  std::string text;
  if (!keys) {
    text = readError(app);
  } else {
    // Each set condition's language text is followed by CR LF, and with no bit set the text stays
    // empty.
    for (const std::string& key : *keys) text += app.ReadLangText(key) + "\r\n";
  }
  // The port is closed after both outcomes, and the read-error text is still returned as a value
  // rather than nothing.
  app.printerLib.TsplClosePort();
  return text;
}

}  // namespace vorn
