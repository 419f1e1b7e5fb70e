/*
 * Maps the printer's keyword values to and from positions in a choice box. Eight fixed word lists,
 * indexed by type, give the words. KeywordChoice either selects the box entry for a word read from
 * the printer or returns the word at the box's index.
 */
#include "models/keyword_choice.h"

#include <algorithm>
#include <array>

namespace vorn {

namespace {

using namespace std::string_view_literals;

constexpr std::array kOnOff{"on"sv, "off"sv};
constexpr std::array kPaperType{"gap"sv, "black mark"sv, "continuous"sv};
constexpr std::array kTearMode{"off"sv, "tear"sv, "peel"sv, "cutter"sv};
constexpr std::array kLengthMode{"fixed"sv, "auto"sv};
constexpr std::array kFeedAction{"feed"sv, "calibation"sv, "length"sv, "none"sv};
constexpr std::array kSensorType{"standard"sv, "alternate"sv, "alternate-2"sv};
constexpr std::array kPrintAction{"tear"sv, "peel"sv, "cutter"sv};
constexpr std::array kSecurity{"wpa"sv, "wep1"sv, "wep2"sv};

// The order here fixes the type numbers 0 to 7 that KeywordList and KeywordChoice take.
const std::array<std::span<const std::string_view>, kKeywordListCount> kKeywordLists{
    kOnOff, kPaperType, kTearMode, kLengthMode, kFeedAction, kSensorType, kPrintAction, kSecurity};

}  // namespace

std::span<const std::string_view> KeywordList(int type) {
  if (type < 0 || type >= kKeywordListCount) return {};
  return kKeywordLists[static_cast<std::size_t>(type)];
}

std::string KeywordChoice(ChoiceList& box, std::string_view value, int index, int type) {
  const std::span<const std::string_view> words = KeywordList(type);
  if (value.empty()) {
    if (index < 0 || index >= static_cast<int>(words.size())) return std::string();
    return std::string(words[static_cast<std::size_t>(index)]);
  }
  // Exact, case-sensitive match; e.g. type 2 with "peel" gives position 2, which is selected when
  // the box has at least three items.
  const auto it = std::find(words.begin(), words.end(), value);
  const int position = it == words.end() ? -1 : static_cast<int>(it - words.begin());
  if (position >= 0 && position < static_cast<int>(box.items.size()))
    box.selected = position;
  else
    box.selected = box.items.empty() ? -1 : 0;
  return std::string();
}

}  // namespace vorn
