/*
 * Decides whether a named-value printer accepts a value for a named setting, and returns the text
 * it stores. AcceptedNamedValue picks one rule by the setting's name in a single if-chain. Each
 * rule is a word list (oneOf), an integer range with an optional step (within), the code-page
 * table or a four-digit form. A name with no rule accepts any value. Comparisons are exact and
 * case-sensitive, and nothing is trimmed.
 */
#include "sim/named_value_lists.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <iterator>

namespace vorn::sim {

namespace {

using Words = std::initializer_list<std::string_view>;

// The codes of the code pages the printer knows, in every command language.
constexpr std::string_view kCodePages[] = {
    "usa",    "bri",    "ger",     "fre",     "dan",    "ita",    "spa",    "swe",    "swi",    "437",
    "737",    "850",    "851",     "852",     "855",    "857",    "860",    "861",    "862",    "863",
    "864",    "865",    "866",     "869",     "1250",   "1251",   "1252",   "1253",   "1254",   "1255",
    "1256",   "1257",   "1258",    "8859-1",  "8859-2", "8859-3", "8859-4", "8859-5", "8859-6", "8859-7",
    "8859-8", "8859-9", "8859-10", "8859-15", "936",    "950",    "932",
};

// The whole text must be one decimal integer. A leading '-' is allowed; '+', spaces, trailing
// characters, an empty text and values beyond long long are refused.
std::optional<long long> number(std::string_view text) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool oneOf(std::string_view value, Words words) { return std::find(words.begin(), words.end(), value) != words.end(); }

// Bounds are inclusive, and the step counts from lowest. For heat_adj, "-45" passes ((-45 + 50) %
// 5 == 0) and "-43" fails; the range test runs first, so the modulus never sees a negative
// operand.
bool within(std::string_view value, long long lowest, long long highest, long long step = 1) {
  const auto parsed = number(value);
  return parsed && *parsed >= lowest && *parsed <= highest && (*parsed - lowest) % step == 0;
}

// Exactly four ASCII digits: "0123" passes, "123" and "12345" do not.
bool fourDigits(std::string_view value) {
  return value.size() == 4 && std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::optional<std::string> AcceptedNamedValue(std::string_view name, std::string_view value) {
  // Starts true so that any name not matched below accepts its value.
  bool accepted = true;
  if (name == "ppl") {
    accepted = oneOf(value, {"tsc", "tspl", "zpl", "epl", "dpl"});
  } else if (name == "media_power_up") {
    accepted = oneOf(value, {"none", "calibation", "learn"});
  } else if (name == "sw_ribbon" || name == "reprint_after_error") {
    accepted = oneOf(value, {"off", "on"});
  } else if (name == "platenin_locat" || name == "platenin_enter_pause") {
    accepted = oneOf(value, {"off", "on", "learn"});
  } else if (name == "media_sensor") {
    accepted = oneOf(value, {"gap", "black mark", "continuous"});
  } else if (name == "density") {
    accepted = within(value, 0, 30);
  } else if (name == "heat_adj") {
    accepted = within(value, -50, 50, 5);
  } else if (name == "speed") {
    accepted = within(value, 2, 10);
  } else if (name == "code_page") {
    // Exact match against the table: "850" passes, "cp850" and "CP850" do not.
    accepted = std::find(std::begin(kCodePages), std::end(kCodePages), value) != std::end(kCodePages);
  } else if (name == "com_baud") {
    accepted = oneOf(value, {"9600", "19200", "38400", "57600", "115200"});
  } else if (name == "com_wordlength") {
    accepted = oneOf(value, {"7", "8"});
  } else if (name == "com_stopbits") {
    accepted = oneOf(value, {"1", "2"});
  } else if (name == "com_parity") {
    accepted = oneOf(value, {"none", "odd", "even"});
  } else if (name == "print_mode") {
    accepted = oneOf(value, {"tear", "peel", "cutter"});
  } else if (name == "sensor_select") {
    accepted = oneOf(value, {"reflective", "transmissive"});
  } else if (name == "tear_off") {
    accepted = within(value, -120, 120);
  } else if (name == "stickers_times") {
    accepted = within(value, 0, 255);
  } else if (name == "bt_pwd") {
    accepted = fourDigits(value);
  } else if (name == "print_width") {
    accepted = within(value, 0, 2600);
  } else if (name == "print_height") {
    accepted = within(value, 0, 7200);
  } else if (name == "demo_star_y") {
    accepted = within(value, 0, 360);
  } else if (name == "demo_star_x") {
    accepted = within(value, -360, 360);
  }
  if (!accepted) return std::nullopt;
  // The value is returned exactly as sent, so "07" for speed passes the range check and is stored
  // as "07".
  return std::string(value);
}

}  // namespace vorn::sim
