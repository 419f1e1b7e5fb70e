/*
 * Runs the anti-stick row: its options are count pairs of an id and a text, and its list shows
 * their texts. A value read from the printer is an id, mapped to its text and selected. A
 * selection maps back to its id for writing, as text or as one byte. Every selection that succeeds
 * rebuilds the tip.
 */
#include "params/anti_stick_row.h"

#include <charconv>
#include <utility>

#include "models/option_lists.h"
#include "models/product_data.h"
#include "params/para_messages.h"

namespace vorn {

namespace {

constexpr std::string_view kCaptionKey = "Lang_All_00210024_11";
constexpr std::string_view kSeparatorKey = "Lang_All_00010002_11";

}  // namespace

std::string ShowReleasePaperTip(const TextLookup& langText, int selectedIndex, std::string_view selectedText) {
  std::string tip = langText(kCaptionKey).append(langText(kSeparatorKey));
  // Index 0 gets a fixed text; any other index puts the selected item's text into the placeholder.
  if (selectedIndex == 0) return tip.append(langText("Lang_All_00210026_11"));
  return tip.append(FillPlaceholder(langText("Lang_All_00210027_11"), selectedText));
}

AntiStickRow::AntiStickRow(TextLookup langText, const CommandsPlugin& plugin, std::string_view prtDefName,
                           bool settable)
    : langText_(std::move(langText)), settable_(settable) {
  const ChoiceModelLists lists{.countTo255Models = std::string(kNamesWithAntiStick255)};
  BuildCountPairs(&options_, langText_, plugin, prtDefName, lists);
  FillChoiceFromPairs(list_, &options_);
}

std::string AntiStickRow::caption() const { return langText_(kCaptionKey); }

std::string AntiStickRow::noteText() const { return langText_(SupportNoteKey(settable_)); }

AntiStickRow::ReadOutcome AntiStickRow::applyReadValue(std::string_view value) {
  // An empty value changes neither the selection nor the tip.
  if (value.empty()) return ReadOutcome::NoValue;
  const auto [found, text] = PairTextById(value, &options_);
  if (!found || !SelectChoiceByText(list_, text)) return ReadOutcome::NotInList;
  updateTip();
  return ReadOutcome::Selected;
}

void AntiStickRow::select(int index) {
  // An index outside the list is ignored and the tip stays as it was.
  if (index < 0 || index >= static_cast<int>(list_.items.size())) return;
  list_.selected = index;
  updateTip();
}

std::optional<std::string> AntiStickRow::valueToWrite() const {
  // A selection of -1 means nothing is chosen, so there is no value to write.
  if (list_.selected < 0) return std::nullopt;
  auto [found, id] = PairIdByText(list_.selectedText(), &options_);
  if (!found) return std::nullopt;
  return std::move(id);
}

std::optional<std::uint8_t> AntiStickRow::byteToWrite() const {
  const auto value = valueToWrite();
  if (!value) return std::nullopt;
  unsigned number = 0;
  const auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), number);
  // The whole id must be a decimal from 0 to 255: "12" gives 12, while "300" and "12a" give
  // nothing.
  if (error != std::errc() || end != value->data() + value->size() || number > 0xFF) return std::nullopt;
  return static_cast<std::uint8_t>(number);
}

void AntiStickRow::updateTip() { tip_ = ShowReleasePaperTip(langText_, list_.selected, list_.selectedText()); }

}  // namespace vorn
