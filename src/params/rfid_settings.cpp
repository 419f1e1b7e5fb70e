/*
 * Holds the RFID dialog's rules that need no channel: model traits from list membership, tag
 * command texts, checks of the user's length, hex data and level texts, and evaluation of the
 * printer's answer bytes into message keys. It also fills messages and keeps a numbered log.
 * RfidOperations combines these with its own reads and writes.
 */
#include "params/rfid_settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "core/text_helpers.h"
#include "models/product_data.h"

namespace vorn {

namespace {

// Every tag command is a letter followed by this head, so RfidReadCommand(8) gives "r,h,2,1,8".
constexpr std::string_view kTagCommandHead = "h,2,1,";

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// A whole decimal number, digits only (a sign is not a whole number here).
std::optional<int> wholeNumber(std::string_view text) {
  // Allowing digits only keeps from_chars from accepting a leading '-'. A value too large for int
  // makes from_chars fail, which gives nullopt.
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string asText(std::span<const std::uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string withoutZeros(std::span<const std::uint8_t> bytes) {
  std::string text;
  for (const std::uint8_t byte : bytes) {
    if (byte != 0) text.push_back(static_cast<char>(byte));
  }
  return text;
}

// Matches only the five bytes "error", with no terminator.
bool isError(std::span<const std::uint8_t> answer) { return asText(answer) == "error"; }

// Exactly three bytes: "ng" in any case followed by a zero byte.
bool isNg(std::span<const std::uint8_t> answer) {
  return answer.size() == 3 && answer[2] == 0 && AsciiLower(asText(answer.first(2))) == "ng";
}

// Exactly six bytes, word, zero, word, zero, with both words compared in lower case; "OK\0ok\0"
// matches "ok".
bool isPair(std::span<const std::uint8_t> answer, std::string_view word) {
  return answer.size() == 6 && answer[2] == 0 && answer[5] == 0 && AsciiLower(asText(answer.first(2))) == word &&
         AsciiLower(asText(answer.subspan(3, 2))) == word;
}

}  // namespace

RfidModelTraits RfidTraitsOf(std::string_view prtBasName) {
  // The first trait is inverted, so CLS is sent unless the model is in the no-CLS list.
  return {!InList(prtBasName, kRfidNoClsModels), InList(prtBasName, kRfidCpclHeaderModels),
          InList(prtBasName, kRfidPrintModels), InList(prtBasName, kRfidSplitVerifyModels),
          InList(prtBasName, kRfidVersionModels)};
}

std::string RfidReadCommand(int length) { return "r," + std::string(kTagCommandHead) + std::to_string(length); }

std::string RfidWriteCommand(std::string_view data) { return "w," + std::string(kTagCommandHead) + std::string(data); }

std::string RfidWriteVerifyCommand(int length, std::string_view data) {
  return "s," + std::string(kTagCommandHead) + std::to_string(length) + "," + std::string(data);
}

std::optional<int> CheckRfidReadLength(std::string_view text) {
  const auto length = wholeNumber(trimmed(text));
  // Examples: " 12 " gives 12, while "7" (odd), "0" and values above kRfidMaxReadLength are
  // refused.
  if (!length || *length < 1 || *length > kRfidMaxReadLength || *length % 2 != 0) return std::nullopt;
  return length;
}

bool IsRfidHexData(std::string_view data) {
  // Each pair of hex characters is one byte; an empty string passes, since its size is even.
  return data.size() % 2 == 0 && std::all_of(data.begin(), data.end(),
                                             [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

std::optional<std::string> CheckRfidLevel(std::string_view text, int low, int high) {
  const std::string_view value = trimmed(text);
  const auto level = wholeNumber(value);
  if (!level || *level < low || *level > high) return std::nullopt;
  // Returns the trimmed text, so "007" is accepted as 7 and sent as "007".
  return std::string(value);
}

std::optional<std::size_t> RfidInputBytes(std::size_t characters) {
  // Two hex characters make one byte, so an odd count has no byte size.
  if (characters % 2 != 0) return std::nullopt;
  return characters / 2;
}

bool RfidMessage::operator==(const RfidMessage& other) const {
  // Keys are compared by their characters, not by pointer.
  return isError == other.isError && std::strcmp(key, other.key) == 0 && values == other.values;
}

// Fills each "%s" from left to right with one value. The search resumes after the inserted value,
// so a value holding "%s" is not filled again. Surplus values are ignored and unmatched "%s" stay.
// Example: "%s-%s" with {"1","20"} gives "1-20".
std::string FillRfidMessage(std::string_view text, const std::vector<std::string>& values) {
  std::string filled(text);
  std::size_t from = 0;
  for (const std::string& value : values) {
    const auto at = filled.find("%s", from);
    if (at == std::string::npos) break;
    filled.replace(at, 2, value);
    from = at + value.size();
  }
  return filled;
}

std::optional<std::string> EvaluateRfidRead(std::span<const std::uint8_t> answer) {
  // Only empty, ng and "error" answers count as failures; any other answer is returned whole, zero
  // bytes included.
  if (answer.empty() || isNg(answer) || isError(answer)) return std::nullopt;
  return asText(answer);
}

const char* EvaluateRfidWrite(std::span<const std::uint8_t> answer) {
  if (isPair(answer, "ok")) return kRfidWriteOk;
  if (isPair(answer, "ng")) return kRfidWriteFailed;
  // Shorter answers are matched case-sensitively, so "ok\0" reports written and "NG" reports
  // failed. Anything else, empty included, reports only that it was sent.
  if (answer.size() >= 2 && answer.size() <= 5) {
    const std::string head = asText(answer.first(2));
    if (head == "ok") return kRfidWriteOk;
    if (head == "NG") return kRfidWriteFailed;
  }
  return kRfidWriteSent;
}

RfidVerifyVerdict EvaluateRfidVerify(std::span<const std::uint8_t> answer, std::string_view written) {
  // Failure markers are checked before emptiness, so an error is never reported as sent.
  if (isError(answer) || isNg(answer)) return {std::nullopt, kRfidWriteFailed};
  if (answer.empty()) return {std::nullopt, kRfidWriteSent};
  std::string dataRead = withoutZeros(answer);
  // Zero bytes are stripped and the texts are compared case-insensitively, so "0A1b" read back
  // matches "0a1B" written.
  const char* key = AsciiLower(dataRead) == AsciiLower(written) ? kRfidWriteOk : kRfidWriteSent;
  return {std::move(dataRead), key};
}

const char* EvaluateRfidLevelAnswer(std::span<const std::uint8_t> answer) {
  // Anything other than "ok", ignoring case and zero bytes, reports kRfidSent, which is a
  // different key from kRfidWriteSent.
  return !answer.empty() && AsciiLower(withoutZeros(answer)) == "ok" ? kRfidWriteOk : kRfidSent;
}

void RfidLog::add(std::string_view data) {
  // The log is cleared only once it holds more than kRfidLogLimit lines, and numbering then
  // restarts at 001.
  if (lines_.size() > kRfidLogLimit) lines_.clear();
  char number[16];
  // "%.3d" pads to at least three digits: 1 gives "001", and 1000 stays "1000".
  std::snprintf(number, sizeof number, "%.3d", static_cast<int>(lines_.size() + 1));
  lines_.push_back(std::string(number) + ":" + std::string(data));
}

std::string RfidLog::text() const {
  std::string all;
  // Each line, the last included, ends with "\n".
  for (const std::string& line : lines_) all += line + "\n";
  return all;
}

}  // namespace vorn
