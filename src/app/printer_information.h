#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/app.h"
#include "protocol/key_channel.h"

namespace vorn {

// The print-length row from the "mileage" answer: n × 2.54 / 100 metres,
// rounded to two decimals, as a general number followed by "m" ("1000" gives
// "25.4m"). Nothing for an answer that is not a whole number.
[[nodiscard]] std::optional<std::string> MileageText(std::string_view answer);

// The print-length row from the journey answer: four bytes, most significant
// first, v / 1000 metres for the models that count millimetres, else v × 0.003,
// followed by " (m)" (00 00 27 10 gives "10 (m)" or "30 (m)"). Nothing for an
// answer that is not four bytes.
[[nodiscard]] std::optional<std::string> JourneyText(std::span<const std::uint8_t> answer, bool millimetres);

// The firmware row from the version answer: "V a.b.c" for three bytes; for
// four the same, with ".Beta" d appended when d is not 0. Nothing for any
// other count.
[[nodiscard]] std::optional<std::string> VersionAnswerText(std::span<const std::uint8_t> answer);

// One condition of the status block: its byte and bit, the text the status
// dialog shows, a word for scripts, and whether it stops printing.
struct StatusCondition {
  std::size_t byte;
  std::uint8_t mask;
  const char* key;
  const char* word;
  bool fault;
};

// The status block's set conditions in the order they are listed. Nothing
// unless the block is 20 bytes.
[[nodiscard]] std::optional<std::vector<StatusCondition>> StatusConditions(std::span<const std::uint8_t> block);

// The text keys of the status block's set conditions, byte 18 bits 0x01 to
// 0x80, then byte 17 bits 0x01 to 0x20. Nothing unless the block is 20 bytes.
[[nodiscard]] std::optional<std::vector<std::string>> StatusTextKeys(std::span<const std::uint8_t> block);

// Whether the information dialog shows the production-date row: never for a
// listed name of the built-in list without a date, else for the models in
// "GetProduceDateByGDS".
[[nodiscard]] bool ShowsProduceDate(App& app);

// What the information dialog shows. Each value is the row's text ("_Err_ReadData"'s
// text where the printer did not answer).
struct PrinterInformation {
  std::string produceDate;
  std::string printLength;
  std::string firmwareVersion;
};

// Reads the three rows on the TSPL port and closes it; nothing when the port
// did not open ("_Err_OpenPort:<result>" shown). The production date is read
// only when `withProduceDate`.
[[nodiscard]] std::optional<PrinterInformation> ReadPrinterInformation(App& app, KeyChannel& channel,
                                                                       bool withProduceDate);

// The production date: raw for the built-in raw-read models (zero bytes
// dropped; empty when the read failed), else the "factory_produce_time"
// answer when it has 8 characters, else "_Err_ReadData"'s text.
[[nodiscard]] std::string GetProduceDate(App& app, KeyChannel& channel);

// The status dialog's refresh: the texts of the set conditions, one per
// line, or "_Err_ReadData"'s text when the block is not 20 bytes; nothing
// when the port did not open ("_Err_OpenPort" shown, the list stays).
[[nodiscard]] std::optional<std::string> ReadPrinterStatusText(App& app, KeyChannel& channel);

}  // namespace vorn
