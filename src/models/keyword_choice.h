#pragma once

#include <span>
#include <string>
#include <string_view>

#include "models/choice_list.h"

namespace vorn {

// The printer's own words for the keyword choices, in eight lists numbered 0
// to 7 (on/off, paper type, ...); a box lists the same choices in the same
// order in the user's language, so the box index is the position in the list.
constexpr int kKeywordListCount = 8;

// The words of one list type; empty for an unknown type.
std::span<const std::string_view> KeywordList(int type);

// With a non-empty `value` (a word read from the printer): selects the box
// entry at the position of `value` in the list of `type` (the first entry when
// the word is not in the list or the box has no entry at that position) and
// gives the empty text. With an empty `value`: gives the word at `index` (the
// box's selection, to send; ASCII), the empty text when there is none there.
std::string KeywordChoice(ChoiceList& box, std::string_view value, int index, int type);

}  // namespace vorn
