#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/key_channel.h"

namespace vorn {

// A printer's firmware version as the version command answers it.
struct FirmwareVersion {
  std::uint8_t major = 0;
  std::uint8_t minor = 0;
  std::uint8_t build = 0;
  // The beta number of models with a four-byte version; 0 means none.
  std::optional<std::uint8_t> beta;

  friend bool operator==(const FirmwareVersion&, const FirmwareVersion&) = default;
};

// Wait before reading the version answer.
inline constexpr int kVersionAnswerWaitMs = 100;

// The version answer: exactly 3 or 4 bytes; nothing for any other length.
std::optional<FirmwareVersion> ParseVersionAnswer(std::span<const std::uint8_t> answer);

// "1.2.7", with " beta N" for a non-zero beta number.
std::string FirmwareVersionText(const FirmwareVersion& version);

// A minimum version as written in the product data: one to four decimal
// numbers separated by ".", each 0 to 255 ("1.0.0", "1.03.0"); leading zeros
// are allowed, blanks around the whole text are ignored. Nothing for anything
// else (empty parts, signs, other characters, numbers above 255).
std::optional<std::vector<int>> ParseMinimumVersion(std::string_view text);

// True when `version` is at least `minimum`, compared number by number
// (major, then minor, then build, then beta): the first number that differs
// decides, and a version equal to the minimum is at least the minimum. Numbers
// missing on either side count as 0, so "1.2" and "1.2.0" are the same minimum
// and a version without beta number meets a minimum with beta 0.
[[nodiscard]] bool VersionAtLeast(const FirmwareVersion& version, const std::vector<int>& minimum);

// Opens the selected port on the TSPL back-end, sends the version command,
// waits 100 ms, reads the answer (a second read collects an answer that
// arrives in two parts) and closes the port. A failed open shows the error box
// "<result>:<_Err_OpenPort>". Nothing when the port did not open or the answer
// is not a version.
std::optional<FirmwareVersion> ReadFirmwareVersion(KeyChannel& channel);

// True when the selected printer's firmware is at least `minimum` (see
// VersionAtLeast). False when the minimum cannot be read (the printer is then
// not asked), the port does not open, or the printer gives no version: a
// printer whose version is unknown is treated as older than the minimum.
[[nodiscard]] bool CheckFirmwareVersion(KeyChannel& channel, std::string_view minimum);

}  // namespace vorn
