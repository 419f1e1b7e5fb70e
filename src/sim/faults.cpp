#include "sim/faults.h"

#include <charconv>

namespace vorn::sim {

namespace {

template <typename Number>
std::optional<Number> parseNumber(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

std::optional<std::string_view> argumentOf(std::string_view option, std::string_view name) {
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
    faults.splitAnswer = true;
    return true;
  }
  if (const auto argument = argumentOf(option, "delay")) {
    const auto milliseconds = parseNumber<int>(*argument);
    if (!milliseconds || *milliseconds < 0) {
      return false;
    }
    faults.delayMs = *milliseconds;
    return true;
  }
  if (const auto argument = argumentOf(option, "disconnect-after")) {
    const auto count = parseNumber<std::size_t>(*argument);
    if (!count) {
      return false;
    }
    faults.disconnectAfter = *count;
    return true;
  }
  return false;
}

std::optional<ScheduledAnswer> ScheduleAnswer(const Bytes& answer, const SimFaults& faults) {
  if (faults.noAnswer) {
    return std::nullopt;
  }
  if (!faults.splitAnswer || answer.size() < 2) {
    return ScheduledAnswer{{AnswerPart{answer, faults.delayMs}}};
  }
  const auto middle = answer.begin() + static_cast<std::ptrdiff_t>(answer.size() / 2);
  return ScheduledAnswer{{AnswerPart{Bytes(answer.begin(), middle), faults.delayMs},
                          AnswerPart{Bytes(middle, answer.end()), kSplitGapMs}}};
}

}  // namespace vorn::sim
