#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "models/choice_list.h"
#include "models/choice_pairs.h"
#include "models/commands_plugin.h"
#include "models/text_lookup.h"

namespace vorn {

// The tip beside the anti-stick list: caption, separator and "off" for the
// first item, otherwise the "{0} times" text with the selected text.
std::string ShowReleasePaperTip(const TextLookup& langText, int selectedIndex, std::string_view selectedText);

// The anti-stick setting row of the parameter dialogs (the printer's
// "stickers_times" value): the option list of BuildCountPairs, the list box,
// the read-only tip and the note telling whether the setting can be set or
// only read.
class AntiStickRow {
 public:
  // How the value read from the printer was taken.
  enum class ReadOutcome {
    Selected,   // the list selects the value's option text
    NotInList,  // the value has no option; the list is left as it was
    NoValue,    // the printer gave no value; the dialog shows the read message
  };

  // `settable` is the dialog's anti-stick flag: the list is enabled and the
  // note hidden; otherwise the list is disabled and the note shown.
  AntiStickRow(TextLookup langText, const CommandsPlugin& plugin, std::string_view prtDefName, bool settable);

  // The row's caption, also the setting's caption in its messages.
  std::string caption() const;
  const PairList& options() const { return options_; }
  const ChoiceList& list() const { return list_; }
  [[nodiscard]] bool listEnabled() const { return settable_; }
  [[nodiscard]] bool noteVisible() const { return !settable_; }
  std::string noteText() const;
  const std::string& tip() const { return tip_; }

  // Takes the value read from the printer (decimal text).
  ReadOutcome applyReadValue(std::string_view value);
  // The operator chose another item (a position outside the list is ignored).
  void select(int index);
  // The value to write for the selected item: decimal text for the named
  // values, one byte for the numeric keys; nothing when no option is selected.
  std::optional<std::string> valueToWrite() const;
  std::optional<std::uint8_t> byteToWrite() const;

 private:
  void updateTip();

  TextLookup langText_;
  bool settable_;
  PairList options_;
  ChoiceList list_;
  std::string tip_;
};

}  // namespace vorn
