/*
 * Holds a model of a numeric-key family's controls without a window and translates between the
 * printer's key values and control texts. Settings are first put into KeyFamilyForm with their
 * lists, pair lists and starting values. KeyValueToControl then maps a value read from the printer
 * by the setting's encoding. ControlToKeyValue maps control text back: it checks list membership
 * and limits, then fits the number into the key's byte or word form. Both directions look up the
 * lists the form holds, so a setting has to be put before it is converted.
 */
#include "params/key_family_form.h"

#include <algorithm>
#include <limits>

#include "params/exit_checks.h"
#include "params/key_codecs.h"

namespace vorn {

namespace {

std::optional<int> numberOf(const KeyValue& value) {
  // Only byte and word values are numbers; a text value gives nothing, so every numeric encoding
  // fails on it.
  if (const auto* byte = std::get_if<std::uint8_t>(&value)) return *byte;
  if (const auto* word = std::get_if<std::int16_t>(&value)) return *word;
  return std::nullopt;
}

// Exact text match. A null list or a missing item gives -1.
int itemIndex(const ChoiceList* list, std::string_view text) {
  if (!list) return -1;
  const auto at = std::find(list->items.begin(), list->items.end(), text);
  return at == list->items.end() ? -1 : static_cast<int>(at - list->items.begin());
}

std::optional<std::string> itemText(const ChoiceList* list, int index) {
  // The bounds check turns the -1 of RowanPaperTypeItem, or an index pushed below 0 by indexBase,
  // into nothing.
  if (!list || index < 0 || index >= static_cast<int>(list->items.size())) return std::nullopt;
  return list->items[static_cast<std::size_t>(index)];
}

// The number in the key's form; nothing when the form cannot carry it.
std::optional<KeyValue> inForm(KeyForm form, long long number) {
  // Byte carries 0..255 only.
  if (form == KeyForm::Byte && number >= 0 && number <= std::numeric_limits<std::uint8_t>::max())
    return KeyValue{static_cast<std::uint8_t>(number)};
  // Word accepts -32768..65535 and keeps only the low 16 bits: 65535 and -1 both go out as int16
  // -1.
  if (form == KeyForm::Word && number >= std::numeric_limits<std::int16_t>::min() &&
      number <= std::numeric_limits<std::uint16_t>::max())
    return KeyValue{static_cast<std::int16_t>(static_cast<std::uint16_t>(number & 0xFFFF))};
  return std::nullopt;
}

const PairList* pairsOf(const KeyFamilyForm& form, std::string_view name) {
  const auto found = form.pairs.find(name);
  return found == form.pairs.end() ? nullptr : &found->second;
}

}  // namespace

const ChoiceList* KeyFamilyForm::list(std::string_view name) const {
  const auto found = lists.find(name);
  return found == lists.end() ? nullptr : &found->second;
}

std::string KeyFamilyForm::value(std::string_view name) const {
  const auto found = values.find(name);
  return found == values.end() ? std::string{} : found->second;
}

void PutListSetting(KeyFamilyForm& form, std::string_view name, ChoiceList list) {
  // The value is taken from the list before the list is moved into the map. An empty list leaves
  // an empty value.
  form.values[std::string(name)] = list.items.empty() ? std::string{} : list.items.front();
  form.lists[std::string(name)] = std::move(list);
}

void PutPairSetting(KeyFamilyForm& form, std::string_view name, PairList pairs) {
  ChoiceList list;
  // The list is built from the pairs before the pairs are moved into the form, where
  // KeyValueToControl and ControlToKeyValue look up ids.
  FillChoiceFromPairs(list, &pairs);
  PutListSetting(form, name, std::move(list));
  form.pairs[std::string(name)] = std::move(pairs);
}

ChoiceList NumberItems(int first, int last) {
  ChoiceList list;
  // NumberItems(4, 7) gives "4".."7" with item 0 selected. A first above last gives an empty list
  // with selected -1.
  for (int number = first; number <= last; ++number) list.items.push_back(std::to_string(number));
  list.selected = list.items.empty() ? -1 : 0;
  return list;
}

std::optional<std::string> KeyValueToControl(const KeySetting& setting, const KeyValue& value,
                                             const KeyFamilyForm& form) {
  // A text setting takes only a string value; any numeric value gives nothing.
  if (setting.encoding == KeyEncoding::Text) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return std::nullopt;
  }
  const auto number = numberOf(value);
  if (!number) return std::nullopt;
  const ChoiceList* list = form.list(setting.name);
  switch (setting.encoding) {
    case KeyEncoding::ItemText:
      // The number is shown only if its decimal text is an item: value 5 with items "4".."7" shows
      // "5", and value 9 shows nothing.
      if (itemIndex(list, std::to_string(*number)) < 0) return std::nullopt;
      return std::to_string(*number);
    case KeyEncoding::ItemIndex:
      // With indexBase 1, value 3 shows the item at index 2.
      return itemText(list, *number - setting.indexBase);
    case KeyEncoding::RowanPaperType:
      return itemText(list, RowanPaperTypeItem(*number));
    case KeyEncoding::Pairs: {
      // The number is matched to a pair id as decimal text, and the pair's text must also still be
      // an item of the list.
      auto [found, text] = PairTextById(std::to_string(*number), pairsOf(form, setting.name));
      if (!found || itemIndex(list, text) < 0) return std::nullopt;
      return std::move(text);
    }
    case KeyEncoding::RowanStop:
      // 43 dots show as "5".
      return std::to_string(RowanStopFromDots(static_cast<std::int16_t>(*number)));
    case KeyEncoding::AlderStop:
      return std::to_string(AlderStopFromWord(static_cast<std::int16_t>(*number), false));
    case KeyEncoding::AlderStopPlain:
      return std::to_string(AlderStopFromWord(static_cast<std::int16_t>(*number), true));
    case KeyEncoding::SimplePairing:
      // Byte 0 shows "1" (checked); any other byte shows "0".
      return SimplePairingChecked(static_cast<std::uint8_t>(*number)) ? "1" : "0";
    case KeyEncoding::Number:
      return std::to_string(*number);
    case KeyEncoding::Text:
      break;
  }
  return std::nullopt;
}

std::optional<KeyValue> ControlToKeyValue(const KeySetting& setting, std::string_view text, const KeyFamilyForm& form) {
  const ChoiceList* list = form.list(setting.name);
  // The number field is trimmed, parsed and held to the setting's minimum and maximum, both
  // included.
  const auto inLimits = [&](std::string_view field) -> std::optional<int> {
    const auto number = WholeNumber(TrimText(field));
    if (!number || *number < setting.minimum || *number > setting.maximum) return std::nullopt;
    return number;
  };
  switch (setting.encoding) {
    case KeyEncoding::Text:
      // A text setting passes its trimmed text with no further check here.
      return KeyValue{std::string(TrimText(text))};
    case KeyEncoding::ItemText: {
      // ItemText is not trimmed: the text must be an item exactly as given and must also parse as
      // a whole number.
      const auto number = WholeNumber(text);
      if (itemIndex(list, text) < 0 || !number) return std::nullopt;
      return inForm(setting.form, *number);
    }
    case KeyEncoding::ItemIndex: {
      const int index = itemIndex(list, text);
      if (index < 0) return std::nullopt;
      // The list position plus indexBase is sent: item 0 with base 1 sends 1.
      return inForm(setting.form, index + setting.indexBase);
    }
    case KeyEncoding::RowanPaperType: {
      // Item 2 (black mark) sends 1. A text that is not in the list gives index -1 and so nothing.
      const auto value = RowanPaperTypeValue(itemIndex(list, text));
      if (!value) return std::nullopt;
      return KeyValue{*value};
    }
    case KeyEncoding::Pairs: {
      const auto [found, id] = PairIdByText(text, pairsOf(form, setting.name));
      const auto number = WholeNumber(id);
      // The text must be both an item and a pair, and the pair's id must parse as a whole number.
      if (!found || itemIndex(list, text) < 0 || !number) return std::nullopt;
      return inForm(setting.form, *number);
    }
    case KeyEncoding::RowanStop: {
      const auto number = inLimits(text);
      if (!number) return std::nullopt;
      // 5 mm goes out as 40 dots, as a word without a further form check.
      return KeyValue{RowanStopToDots(*number)};
    }
    case KeyEncoding::AlderStop:
    case KeyEncoding::AlderStopPlain: {
      const auto number = inLimits(text);
      if (!number) return std::nullopt;
      // The plain flag follows the encoding: AlderStop sends -1 as -2, AlderStopPlain sends it as
      // -1.
      return KeyValue{AlderStopToWord(*number, setting.encoding == KeyEncoding::AlderStopPlain)};
    }
    case KeyEncoding::SimplePairing:
      // Only exactly "1" or "0" is accepted, with no trimming.
      if (text != "1" && text != "0") return std::nullopt;
      return KeyValue{SimplePairingByte(text == "1")};
    case KeyEncoding::Number: {
      const auto number = inLimits(text);
      if (!number) return std::nullopt;
      // Limits are checked first, then the key's form, so a limit wider than a byte still fails
      // for a byte key at 256.
      return inForm(setting.form, *number);
    }
  }
  return std::nullopt;
}

}  // namespace vorn
