/*
 * Checks and applies setting values for one printer family. SettingValues stores each control's
 * value as text, and CheckSettingValue decides whether a value fits its SettingSpec.
 * SettingsEngine routes reads, operator changes, field exits, bulk loads and writes through the
 * SettingsFamily it owns, on one KeyChannel. Every value passes the check before the family's
 * change rule sees it. assignAll snapshots the family so a failed bulk load can be rolled back,
 * and it looks settings up again once a change rule may have adjusted the table.
 */
#include "params/settings_engine.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <utility>

#include "protocol/command_builders.h"

namespace vorn {

namespace {

// Returned by reference for a control without a value, so it must outlive every caller; a
// function-local temporary would dangle.
const std::string kNoValue;

// Lists, radio groups and check boxes all hold an item index as decimal text.
bool isListLike(SettingKind kind) {
  return kind == SettingKind::ListIndex || kind == SettingKind::Radio || kind == SettingKind::Check;
}

// The whole number of `text` (an optional "-" and digits); nothing otherwise.
std::optional<long long> wholeNumber(std::string_view text) {
  long long value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars takes no leading '+' or blank, and the stop check rejects trailing text: "12" gives
  // 12, while "12a", " 12" and a value beyond long long give nothing.
  if (text.empty() || error != std::errc() || stop != end) {
    return std::nullopt;
  }
  return value;
}

int itemCount(const SettingSpec& setting) {
  // A check box has two items, 0 and 1, whatever its items vector holds; other list-like kinds
  // count their items.
  return setting.kind == SettingKind::Check ? 2 : static_cast<int>(setting.items.size());
}

}  // namespace

const std::string& SettingValues::text(std::string_view control) const {
  const auto found = values_.find(control);
  return found == values_.end() ? kNoValue : found->second;
}

int SettingValues::index(std::string_view control) const {
  const auto number = wholeNumber(text(control));
  // Values outside -1..0xFFFF and non-numbers both map to -1, so "70000" and "abc" both read as no
  // selection.
  return number && *number >= -1 && *number <= 0xFFFF ? static_cast<int>(*number) : -1;
}

bool SettingValues::has(std::string_view control) const { return values_.find(control) != values_.end(); }

void SettingValues::set(std::string_view control, std::string value) {
  // Replaces an existing value. Lookups can use a string_view through the transparent comparator,
  // but insertion needs an owned key.
  values_.insert_or_assign(std::string(control), std::move(value));
}

std::optional<SettingProblem> CheckSettingValue(const SettingSpec& setting, std::string_view value) {
  const auto problem = [&](SettingProblemKind kind) {
    return SettingProblem{kind, setting.control, std::string(value)};
  };
  // List-like values are settled here alone: the sendability, length and limit checks below never
  // apply to them.
  if (isListLike(setting.kind)) {
    const auto number = wholeNumber(value);
    if (!number) {
      // An empty string is reported as Empty, anything else unparsable as NotANumber.
      return problem(value.empty() ? SettingProblemKind::Empty : SettingProblemKind::NotANumber);
    }
    // Valid indexes run from 0 to count-1: a check box takes 0 or 1, a three-item list 0 to 2, so
    // "3" is OutsideList.
    if (*number < 0 || *number >= itemCount(setting)) {
      return problem(SettingProblemKind::OutsideList);
    }
    return std::nullopt;
  }
  const bool inCommandLine =
      setting.exchange == SettingExchange::NamedValue || setting.exchange == SettingExchange::Composed;
  // Only named and composed values travel inside a command line; key records and block bytes skip
  // this check.
  if (inCommandLine && !IsSendableValue(value)) {
    return problem(SettingProblemKind::NotSendable);
  }
  // The length check runs before the empty check, and a maxLength of 0 means no limit.
  if (setting.kind == SettingKind::Text && setting.maxLength > 0 &&
      value.size() > static_cast<std::size_t>(setting.maxLength)) {
    return problem(SettingProblemKind::TooLong);
  }
  if (value.empty()) {
    // An empty Text always passes; an empty Number passes only when mayBeEmpty, otherwise it is
    // Empty.
    return setting.mayBeEmpty || setting.kind == SettingKind::Text ? std::nullopt
                                                                   : std::optional(problem(SettingProblemKind::Empty));
  }
  if (setting.kind == SettingKind::Number) {
    const auto number = wholeNumber(value);
    if (!number) {
      return problem(SettingProblemKind::NotANumber);
    }
    // Both limits are included: with limits 1..10, "10" passes and "11" is OutsideLimits.
    if (*number < setting.limits.minimum || *number > setting.limits.maximum) {
      return problem(SettingProblemKind::OutsideLimits);
    }
  }
  return std::nullopt;
}

ParaMessage SettingProblemMessage(const SettingSpec& setting, const SettingProblem& problem,
                                  const TextLookup& langText) {
  const std::string caption = langText(setting.captionKey);
  // Each text is filled with the caption first, then its numbered placeholders with the limits or
  // the length.
  switch (problem.kind) {
    case SettingProblemKind::OutsideLimits: {
      std::string text = FillPlaceholder(langText("Lang_All_00010021_11"), caption);
      text = FillPlaceholder(text, std::to_string(setting.limits.minimum), "{1}");
      return {true, FillPlaceholder(text, std::to_string(setting.limits.maximum), "{2}")};
    }
    case SettingProblemKind::NotSendable:
      return {true, FillPlaceholder(langText("_Err_ParaSetValueChars"), caption)};
    case SettingProblemKind::OutsideList:
      return {true, FillPlaceholder(langText("_Err_ParaSetValueList"), caption)};
    case SettingProblemKind::TooLong: {
      const std::string text = FillPlaceholder(langText("_Err_ParaSetValueLength"), caption);
      return {true, FillPlaceholder(text, std::to_string(setting.maxLength), "{1}")};
    }
    case SettingProblemKind::UnknownSetting:
    case SettingProblemKind::NotANumber:
    case SettingProblemKind::Empty:
      break;
  }
  // UnknownSetting, NotANumber and Empty share the not-a-whole-number box, which names the
  // rejected value.
  return NotAWholeNumberMessage(langText, problem.value);
}

FieldExit CheckFieldExit(const SettingSpec& setting, std::string_view typed) {
  // Text and list fields, fields with no exit check, and an all-blank optional field keep exactly
  // the typed text; the blank field is not trimmed.
  if (setting.kind != SettingKind::Number || setting.exitCheck == ExitCheck::None ||
      (setting.mayBeEmpty && TrimText(typed).empty())) {
    return {std::string(typed)};
  }
  // Only Clamp passes the setting's limits; EmptyToZero gets the whole long long range, so no
  // number is pulled back to a limit.
  constexpr FieldLimits kAnyNumber{std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max()};
  const ExitCheckResult checked =
      CheckFieldOnExit(typed, setting.exitCheck == ExitCheck::Clamp ? setting.limits : kAnyNumber);
  return {checked.text, checked.isNumber};
}

const SettingSpec* SettingsFamily::find(std::string_view control) const {
  // Linear search that returns the first setting with that control name, or nullptr.
  const auto found = std::find_if(settings_.begin(), settings_.end(),
                                  [&](const SettingSpec& setting) { return setting.control == control; });
  return found == settings_.end() ? nullptr : &*found;
}

bool SettingsFamily::shown(std::string_view control) const {
  const auto found = shown_.find(control);
  // A control the family never set is shown by default.
  return found == shown_.end() || found->second;
}

std::string SettingsFamily::note(std::string_view widget) const {
  const auto found = notes_.find(widget);
  return found == notes_.end() ? std::string() : found->second;
}

SupportNote SettingsFamily::supportNote(std::string_view widget, std::string_view control) const {
  const bool settable = TakesInput(*find(control));
  std::string own = note(widget);
  // The family's own note wins and is shown as literal text. Otherwise the catalogue key is used,
  // and the note appears only when the setting cannot take input.
  if (!own.empty()) return {true, std::move(own), false};
  return {!settable, std::string(SupportNoteKey(settable)), true};
}

SettingSpec* SettingsFamily::findSetting(std::string_view control) {
  // Casting away const is sound here because this overload is only reachable through a non-const
  // family.
  return const_cast<SettingSpec*>(std::as_const(*this).find(control));
}

std::optional<std::string> ChangedDisabledSetting(const SettingsFamily& family, const SettingValues& before,
                                                  const SettingValues& taken) {
  // Iteration follows the map's key order, so the first control reported is the alphabetically
  // smallest, not the first in the table.
  for (const auto& [control, value] : taken.all()) {
    const SettingSpec* setting = family.find(control);
    // Controls of `taken` for which the family has no setting are ignored.
    if (setting != nullptr && !TakesInput(*setting) && value != before.text(control)) return control;
  }
  return std::nullopt;
}

SettingsEngine::SettingsEngine(std::unique_ptr<SettingsFamily> family, KeyChannel& channel)
    : family_(std::move(family)), channel_(channel) {}

ReadReport SettingsEngine::read(const StatusSink& status) {
  // prepare runs on the connection still open before read opens the port itself, so the two calls
  // cannot be swapped.
  family_->prepare(channel_);
  return family_->read(channel_, status);
}

std::optional<SettingProblem> SettingsEngine::change(std::string_view control, std::string value) {
  const SettingSpec* setting = family_->find(control);
  // A setting the printer does not exchange is refused the same way as a missing one.
  if (setting == nullptr || !setting->exchanged) {
    return SettingProblem{SettingProblemKind::UnknownSetting, std::string(control), value};
  }
  if (auto problem = CheckSettingValue(*setting, value)) {
    return problem;
  }
  // The family's change rule runs only for a value that passed every check.
  family_->change(control, std::move(value));
  return std::nullopt;
}

std::optional<SettingProblem> SettingsEngine::assignAll(const SettingValues& values) {
  // Lists that follow a leading setting are checked against the lists its new value gives.
  std::vector<std::pair<std::string, std::string>> leading;
  for (const SettingSpec& setting : family_->settings()) {
    // Leading settings are gathered in table order, and only when exchanged and present in
    // `values`.
    if (setting.leadsOtherLists && setting.exchanged && values.has(setting.control)) {
      leading.emplace_back(setting.control, values.text(setting.control));
    }
  }
  for (const auto& [control, value] : leading) {
    if (const SettingSpec* setting = family_->find(control)) {
      // Leading values are checked before anything changes, so a bad one returns with the family
      // untouched.
      if (auto problem = CheckSettingValue(*setting, value)) {
        return problem;
      }
    }
  }
  std::vector<std::pair<std::string, std::string>> others;
  for (const auto& [control, value] : values.all()) {
    const SettingSpec* setting = family_->find(control);
    // Every control, leading or not, must name an exchanged setting. This is checked before the
    // snapshot, so this refusal also leaves the family as it was.
    if (setting == nullptr || !setting->exchanged) {
      return SettingProblem{SettingProblemKind::UnknownSetting, control, value};
    }
    if (!setting->leadsOtherLists) {
      others.emplace_back(control, value);
    }
  }
  // Change rules run from here on, so a failure below restores this snapshot of table and values.
  auto before = family_->snapshot();
  for (const auto& [control, value] : leading) {
    // The change rule runs only when the leading value differs, so an unchanged leading value
    // keeps the following lists as they are.
    if (family_->values().text(control) != value) {
      family_->change(control, value);
    }
  }
  for (const auto& [control, value] : others) {
    // The other values are checked against the table as the leading change rules left it, so an
    // index that was valid for the old list can now be OutsideList.
    if (auto problem = CheckSettingValue(*family_->find(control), value)) {
      family_->restore(std::move(before));
      return problem;
    }
  }
  for (const auto& [control, value] : others) {
    // Values are assigned without change rules, and only after every one has passed, so this loop
    // never stops halfway.
    family_->assign(control, value);
  }
  return std::nullopt;
}

FieldExit SettingsEngine::leave(std::string_view control, std::string_view typed) {
  const SettingSpec* setting = family_->find(control);
  // An unknown control returns the typed text without touching the values.
  if (setting == nullptr) return {std::string(typed)};
  FieldExit left = family_->checkOnExit(*setting, typed);
  // change, and with it the change rule, runs only when the exit text differs from the stored
  // value; the text is stored even when isNumber is false.
  if (left.text != family_->values().text(control)) family_->change(control, left.text);
  return left;
}

// The family does its cross-setting checks, then opens the port and writes on the engine's
// channel.
WriteReport SettingsEngine::write() { return family_->write(channel_); }

}  // namespace vorn
