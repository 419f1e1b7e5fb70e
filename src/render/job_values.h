#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::render {

// The largest coordinate or length a job may state, in dots: far beyond any
// label, small enough that sums of a few never overflow.
inline constexpr long long kMaxJobDots = 1'000'000;

// A decimal number with an optional sign and fraction ("12", "-3", "2.5"),
// spaces around it ignored; nothing for anything else or a value beyond
// ±kMaxJobDots.
[[nodiscard]] std::optional<double> JobNumber(std::string_view text);
// JobNumber without a fraction.
[[nodiscard]] std::optional<long long> JobWhole(std::string_view text);

// The text split at commas outside double quotes.
[[nodiscard]] std::vector<std::string_view> SplitFields(std::string_view text);

// The text with spaces, tabs and CR trimmed at both ends.
[[nodiscard]] std::string_view TrimField(std::string_view text);

// The text in upper case (ASCII letters only).
[[nodiscard]] std::string UpperAscii(std::string_view text);

// A command word as a note shows it: bytes outside printable ASCII as \xNN,
// at most 40 characters.
[[nodiscard]] std::string ShownWord(std::string_view word);

// Job text as characters: UTF-8 when it is valid UTF-8, else read in
// `codePage`; when neither reads it, UTF-8 with U+FFFD for the bad bytes and
// `readable` set to false.
[[nodiscard]] std::u32string JobCharacters(std::string_view text, int codePage, bool& readable);

}  // namespace vorn::render
