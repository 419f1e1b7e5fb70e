/*
 * Turns fault options given as text into SimFaults settings, then applies them to an answer.
 * AddFault accepts a bare name or name=value and returns false for an unknown option or a bad
 * value. ScheduleAnswer then shortens, splits and delays a complete answer according to the flags
 * set.
 */
#include "sim/faults.h"

#include <algorithm>
#include <charconv>
#include <tuple>
#include <utility>

namespace vorn::sim {

namespace {

template <typename Number>
std::optional<Number> parseNumber(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Rejects empty text, text that is not a number, values out of the type's range and trailing
  // characters, as in "12ms".
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

std::optional<std::string_view> argumentOf(std::string_view option, std::string_view name) {
  // The name must be followed directly by '='. "delay" alone gives nothing, while "delay=" gives
  // an empty argument that parseNumber then rejects.
  if (!option.starts_with(name) || option.size() <= name.size() || option[name.size()] != '=') {
    return std::nullopt;
  }
  return option.substr(name.size() + 1);
}

}  // namespace

bool AddFault(SimFaults& faults, std::string_view option) {
  if (option == "no-answer") {
    faults.noAnswer = true;
    return true;
  }
  if (option == "split-answer") {
    // A split point of 0 makes ScheduleAnswer cut at half the answer's length.
    faults.splitAnswer = true;
    faults.splitAt = 0;
    return true;
  }
  if (option == "short-answer") {
    // A cut point of 0 makes ScheduleAnswer drop only the last byte.
    faults.shortAnswer = true;
    faults.shortAt = 0;
    return true;
  }
  if (option == "wrong-checksum") {
    faults.wrongChecksum = true;
    return true;
  }
  if (option == "pack-length-zero") {
    faults.packetSizeZero = true;
    return true;
  }
  if (option == "rfid-no-tag") {
    faults.rfidNoTag = true;
    return true;
  }
  if (option == "rfid-ng") {
    faults.rfidNg = true;
    return true;
  }
  if (option == "wrong-marker") {
    faults.wrongMarker = true;
    return true;
  }
  for (auto [name, flag, count] : {std::tuple{"split-answer", &faults.splitAnswer, &faults.splitAt},
                                   std::tuple{"short-answer", &faults.shortAnswer, &faults.shortAt}}) {
    if (const auto argument = argumentOf(option, name)) {
      const auto bytes = parseNumber<std::size_t>(*argument);
      // Zero is refused here because a count of 0 already stands for the bare option's default.
      if (!bytes || *bytes == 0) {
        return false;
      }
      *flag = true;
      *count = *bytes;
      return true;
    }
  }
  for (auto [name, frame] :
       {std::pair{"ack-status", &faults.ackStatusFrame}, std::pair{"ack-checksum", &faults.ackChecksumFrame},
        std::pair{"no-ack", &faults.noAckFrom}, std::pair{"ota-bad-crc", &faults.otaBadCrcPacket},
        std::pair{"ota-no-ack", &faults.otaNoAckFrom}, std::pair{"section-crc", &faults.sectionCrcSection},
        std::pair{"cover-open-after", &faults.coverOpenAfter}}) {
    // The bare name stores index 0, while name=N stores N.
    if (option == name) {
      *frame = 0;
      return true;
    }
    if (const auto argument = argumentOf(option, name)) {
      const auto index = parseNumber<std::uint32_t>(*argument);
      if (!index) {
        return false;
      }
      *frame = *index;
      return true;
    }
  }
  if (const auto argument = argumentOf(option, "delay")) {
    const auto milliseconds = parseNumber<int>(*argument);
    // A negative delay is refused.
    if (!milliseconds || *milliseconds < 0) {
      return false;
    }
    faults.delayMs = *milliseconds;
    return true;
  }
  if (const auto argument = argumentOf(option, "rfid-delay")) {
    const auto milliseconds = parseNumber<int>(*argument);
    if (!milliseconds || *milliseconds < 0) {
      return false;
    }
    faults.rfidDelayMs = *milliseconds;
    return true;
  }
  if (const auto argument = argumentOf(option, "disconnect-after")) {
    const auto count = parseNumber<std::size_t>(*argument);
    // Any count parses, including 0.
    if (!count) {
      return false;
    }
    faults.disconnectAfter = *count;
    return true;
  }
  return false;
}

std::optional<ScheduledAnswer> ScheduleAnswer(const Bytes& whole, const SimFaults& faults) {
  if (faults.noAnswer) {
    return std::nullopt;
  }
  Bytes answer = whole;
  // Answers under 2 bytes are never shortened. For example, a 10-byte answer becomes 9 bytes with
  // shortAt 0 and 4 bytes with shortAt 4, and stays at 10 bytes with shortAt 20.
  if (faults.shortAnswer && answer.size() >= 2) {
    answer.resize(faults.shortAt == 0 ? answer.size() - 1 : std::min(answer.size(), faults.shortAt));
  }
  const std::size_t splitAt = faults.splitAt == 0 ? answer.size() / 2 : faults.splitAt;
  // For example, a 9-byte answer with splitAt 0 is cut at 4 into parts of 4 and 5 bytes. With
  // splitAt 9 it goes out as one part.
  if (!faults.splitAnswer || answer.size() < 2 || splitAt >= answer.size()) {
    return ScheduledAnswer{{AnswerPart{std::move(answer), faults.delayMs}}};
  }
  const auto cut = answer.begin() + static_cast<std::ptrdiff_t>(splitAt);
  // AnswerSchedule adds delays from part to part, so the second part leaves kSplitGapMs after the
  // first.
  return ScheduledAnswer{
      {AnswerPart{Bytes(answer.begin(), cut), faults.delayMs}, AnswerPart{Bytes(cut, answer.end()), kSplitGapMs}}};
}

}  // namespace vorn::sim
