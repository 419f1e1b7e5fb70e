/*
 * Reads, parses, formats and compares printer firmware versions. The version answer is binary: 3
 * or 4 bytes taken directly as numbers. A minimum version comes as dotted text, and
 * ParseMinimumVersion turns it into up to four ints that VersionAtLeast compares against the
 * version. ReadFirmwareVersion does its own TSPL open, write, read and close, so the caller must
 * not hold the port on the TSPL back-end. CheckFirmwareVersion parses the minimum first and asks
 * the printer only when that parse succeeds.
 */
#include "protocol/firmware_version.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "protocol/fixed_commands.h"

namespace vorn {

namespace {

// These are the only two answer lengths that parse, and 4 is also the most numbers a minimum may
// have.
constexpr std::size_t kShortVersionLength = 3;
constexpr std::size_t kLongVersionLength = 4;
// The attempt count handed to the retry read that completes a split answer.
constexpr int kVersionReadTries = 2;

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) {
    return {};
  }
  // `first` was found, so find_last_not_of also finds a character and the length is at least 1.
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::optional<int> versionNumber(std::string_view part) {
  // With at most 8 digits the value is at most 99,999,999, which fits an int, so from_chars cannot
  // overflow and its result needs no check.
  if (part.empty() || part.size() > 8 ||
      !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  int value = 0;
  std::from_chars(part.data(), part.data() + part.size(), value);
  // "256" is refused; "007" gives 7.
  if (value > 255) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<FirmwareVersion> ParseVersionAnswer(std::span<const std::uint8_t> answer) {
  if (answer.size() != kShortVersionLength && answer.size() != kLongVersionLength) {
    return std::nullopt;
  }
  // The bytes are the numbers themselves, not digits: the answer 01 02 07 gives 1.2.7.
  FirmwareVersion version{answer[0], answer[1], answer[2], std::nullopt};
  if (answer.size() == kLongVersionLength) {
    version.beta = answer[3];
  }
  return version;
}

std::string FirmwareVersionText(const FirmwareVersion& version) {
  std::string text = std::to_string(version.major)
                         .append(".")
                         .append(std::to_string(version.minor))
                         .append(".")
                         .append(std::to_string(version.build));
  // A beta byte of 0 prints like no beta at all.
  if (version.beta.value_or(0) != 0) {
    text.append(" beta ").append(std::to_string(*version.beta));
  }
  return text;
}

std::optional<std::vector<int>> ParseMinimumVersion(std::string_view text) {
  text = trimmed(text);
  std::vector<int> numbers;
  // For "1.03.0" the loop reads 1, 3 and 0, then finds no dot and returns. "1..2" and "1." fail on
  // the empty part. "1.2.3.4.5" fails on the fifth number, because four are already stored.
  while (true) {
    const auto dot = text.find('.');
    const auto number = versionNumber(text.substr(0, dot));
    if (!number || numbers.size() == kLongVersionLength) {
      return std::nullopt;
    }
    numbers.push_back(*number);
    if (dot == std::string_view::npos) {
      return numbers;
    }
    text.remove_prefix(dot + 1);
  }
}

bool VersionAtLeast(const FirmwareVersion& version, const std::vector<int>& minimum) {
  const std::array<int, kLongVersionLength> have = {version.major, version.minor, version.build,
                                                    version.beta.value_or(0)};
  for (std::size_t i = 0; i < have.size(); ++i) {
    // A version of 1.2.0 with no beta against [1,2] compares [1,2,0,0] with [1,2,0,0] and gives
    // true. 1.1.9 against [1,2] stops at the second number (1 < 2) and gives false. Entries of
    // `minimum` past the fourth are never looked at.
    const int wanted = i < minimum.size() ? minimum[i] : 0;
    if (have[i] != wanted) {
      return have[i] > wanted;
    }
  }
  return true;
}

std::optional<FirmwareVersion> ReadFirmwareVersion(KeyChannel& channel) {
  PrinterLib& printers = channel.printers();
  SelectedPrinter& selected = channel.selected();
  // No close is needed on this path; a failed open has already shown the error box.
  if (!channel.openTsplPortResultFirst()) {
    return std::nullopt;
  }
  std::optional<FirmwareVersion> version;
  const int written = printers.TsplWriteData(kCmdGetVersion);
  selected.LastPortError = written;
  // The read happens only when the write succeeded, but the port is closed below either way.
  if (written == kPrtOk) {
    channel.clock().sleepMs(kVersionAnswerWaitMs);
    std::array<std::uint8_t, 16> buffer{};
    std::size_t count = 0;
    selected.LastPortError = printers.TsplReadData(buffer, count);
    // The count is clamped to the 16-byte buffer.
    Bytes answer(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(std::min(count, buffer.size())));
    // One or two bytes means a partial answer, so the retry asks only for the bytes missing up to
    // 3. An empty answer is not retried and fails to parse.
    if (!answer.empty() && answer.size() < kShortVersionLength) {
      Bytes rest;
      std::size_t restCount = 0;
      // LastPortError ends up holding the result of the last read made.
      selected.LastPortError = printers.TsplReadDataRetry(rest, kShortVersionLength - answer.size(), restCount,
                                                          kVersionAnswerWaitMs, kVersionReadTries);
      answer.insert(answer.end(), rest.begin(), rest.end());
    }
    version = ParseVersionAnswer(answer);
  }
  printers.TsplClosePort();
  return version;
}

bool CheckFirmwareVersion(KeyChannel& channel, std::string_view minimum) {
  // A minimum that does not parse returns before the port is touched.
  const auto wanted = ParseMinimumVersion(minimum);
  if (!wanted) {
    return false;
  }
  const auto version = ReadFirmwareVersion(channel);
  return version && VersionAtLeast(*version, *wanted);
}

}  // namespace vorn
