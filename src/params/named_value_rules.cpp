/*
 * Maps between the words the named-value printers exchange and the dialogs' list indexes, and
 * converts the few values that are not plain words. These are free functions with no shared state
 * beyond the static tables. The word tables are built once on first use, and later calls return
 * the same table.
 */
#include "params/named_value_rules.h"

#include <cmath>

#include "params/exit_checks.h"
#include "protocol/key_names.h"

namespace vorn {

namespace {

constexpr std::size_t kBluetoothSuffixLength = 5;
constexpr std::size_t kShortestAddressAnswer = 7;

// Gives 0 for any answer other than "300" or "600"; both converters treat that 0 as the
// 8-dots-per-millimetre case.
double dotsPerMillimetre(std::string_view dpi) {
  if (dpi == "300") return 11.8;
  if (dpi == "600") return 23.6;
  return 0;
}

constexpr long long kDotsPerMillimetreAt203 = 8;

}  // namespace

// The `readAs` pairs are checked before the table's own words, so a listed word keeps its index.
// Any other word of the table reads as `otherIndex` and counts as known. In SensorWords,
// "reflective" gives {0, true}, "transmissive" gives {1, true} and "xyz" gives {1, false}.
WordReading ReadWord(const WordTable& table, std::string_view word) {
  for (const auto& [known, index] : table.readAs) {
    if (known == word) return {index, true};
  }
  for (const auto known : table.words) {
    if (known == word) return {table.otherIndex, true};
  }
  return {table.otherIndex, false};
}

std::string WordOfIndex(const WordTable& table, int index) {
  if (index < 0 || index >= static_cast<int>(table.words.size())) return {};
  return std::string(table.words[static_cast<std::size_t>(index)]);
}

const WordTable& PaperTypeWords() {
  static const WordTable table{{"gap", "black mark", "continuous"}, {{"gap", 0}, {"black mark", 1}, {"continuous", 2}}};
  return table;
}

const WordTable& DhcpWords() {
  static const WordTable table{{"on", "off"}, {{"on", 0}, {"off", 1}}};
  return table;
}

const WordTable& PrintModeWords() {
  static const WordTable table{{"tear", "peel", "cutter"}, {{"tear", 0}, {"peel", 1}, {"cutter", 2}}};
  return table;
}

const WordTable& SensorWords() {
  static const WordTable table{{"reflective", "transmissive"}, {{"reflective", 0}}, 1};
  return table;
}

const WordTable& OffOnWords() {
  static const WordTable table{{"off", "on"}, {{"on", 1}}, 0};
  return table;
}

const WordTable& OakAutoPositionWords() {
  static const WordTable table{{"none", "calibation", "learn"}, {{"none", 0}, {"learn", 2}}, 1};
  return table;
}

const WordTable& MapleAutoPositionWords() {
  static const WordTable table{{"none", "calibation"}, {{"none", 0}}, 1};
  return table;
}

const WordTable& OakCoverCloseWords() {
  static const WordTable table{{"off", "on", "learn"}, {{"off", 0}, {"learn", 2}}, 1};
  return table;
}

const WordTable& MapleCoverCloseWords() {
  static const WordTable table{{"off", "on"}, {{"off", 0}}, 1};
  return table;
}

// `substr` clamps the count, so a version shorter than 4 characters is compared whole and gives
// the enter-pause name.
std::string_view CoverCloseName(std::string_view version) {
  return version.substr(0, 4) == "1.00" ? kValPlateninLocat : kValPlateninEnterPause;
}

// Counts characters rather than bytes, so a multibyte UTF-8 name is measured the same way as an
// ASCII one. For example, "Printer-AB12" has 12 characters; the fifth from the end starts at byte
// 7, which is '-', so the result is "Printer".
std::string ShortenBluetoothName(std::string_view name) {
  // Where each character starts: a byte that does not continue a UTF-8 sequence starts one.
  std::vector<std::size_t> starts;
  for (std::size_t at = 0; at < name.size(); ++at) {
    if ((static_cast<unsigned char>(name[at]) & 0xC0) != 0x80) starts.push_back(at);
  }
  if (starts.size() >= 6) {
    const std::size_t suffix = starts[starts.size() - kBluetoothSuffixLength];
    if (name[suffix] == '-') return std::string(name.substr(0, suffix));
  }
  return std::string(name);
}

// The loop returns nothing as soon as a fifth part appears, and the check after it rejects fewer
// than four parts. Empty parts are kept, so "1..2.3456" gives "1", "", "2" and "3456".
std::optional<std::array<std::string, 4>> SplitAddress(std::string_view answer) {
  if (answer.size() < kShortestAddressAnswer) return std::nullopt;
  std::array<std::string, 4> fields;
  std::size_t part = 0;
  std::size_t from = 0;
  while (true) {
    const std::size_t point = answer.find('.', from);
    if (part == fields.size()) return std::nullopt;
    fields[part++] = std::string(answer.substr(from, point == std::string_view::npos ? point : point - from));
    if (point == std::string_view::npos) break;
    from = point + 1;
  }
  if (part != fields.size()) return std::nullopt;
  return fields;
}

// Only the emptiness test uses the trimmed text. The field itself is appended untrimmed.
std::optional<std::string> JoinAddress(const std::array<std::string, 4>& fields) {
  std::string joined;
  for (const auto& field : fields) {
    const std::string_view trimmed = TrimText(field);
    if (trimmed.empty()) return std::nullopt;
    joined.append(field).append(".");
  }
  return joined;
}

// Uses std::nearbyint, which rounds under the current rounding mode. At "300", 100 mm gives 1180
// dots; at "203", it gives 800.
long long MillimetresToDots(std::string_view dpi, long long millimetres) {
  const double perMillimetre = dotsPerMillimetre(dpi);
  if (perMillimetre == 0) return millimetres * kDotsPerMillimetreAt203;
  return static_cast<long long>(std::nearbyint(static_cast<double>(millimetres) * perMillimetre));
}

// Integer division at 8 drops the remainder, so 803 dots give 100 mm.
long long DotsToMillimetres(std::string_view dpi, long long dots) {
  const double perMillimetre = dotsPerMillimetre(dpi);
  if (perMillimetre == 0) return dots / kDotsPerMillimetreAt203;
  return static_cast<long long>(std::nearbyint(static_cast<double>(dots) / perMillimetre));
}

// "()" gives an empty code. An item without "(" also gives an empty code.
std::string CodePageOfItem(std::string_view item) {
  const std::size_t open = item.find('(');
  if (open == std::string_view::npos || item.empty() || open + 1 >= item.size() - 1) return {};
  return std::string(item.substr(open + 1, item.size() - 1 - (open + 1)));
}

}  // namespace vorn
