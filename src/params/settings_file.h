#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "models/text_lookup.h"
#include "params/para_messages.h"
#include "params/settings_engine.h"

namespace vorn {

// The saved-settings file of the named-value dialogs: an INI file with one
// section "params" whose keys are the control names, holding the item index
// (lists, radio groups) or the field's text. vornctl reads and writes the
// same format for every family.
inline constexpr std::string_view kSettingsFileSection = "params";

// The name check of a chosen file: its name part, trimmed, may have at most
// 32 characters ("_Err_FileNameLength") and no blank or character above
// U+00FF ("msgASCIIFileName").
[[nodiscard]] std::optional<ParaMessage> CheckSettingsFileName(std::string_view path, const TextLookup& langText);

// The file's text: the section and one key per setting, in the table's order
// (only the settings the printer exchanges when `exchangedOnly`); nothing
// when a value could not be stored as itself (a line break in a field).
std::optional<std::string> SettingsFileText(const SettingsFamily& family, bool exchangedOnly);

// The dialog's save: the name check, then every key of the table, written
// atomically (a failed save leaves the old file as it was).
[[nodiscard]] std::optional<ParaMessage> SaveSettingsFile(const std::string& path, const SettingsFamily& family,
                                                          const TextLookup& langText);

// The dialog's load: the name check, then every key of the table taken in the
// table's order (an index outside its list selects the first item). A file
// that cannot be read or is not text, a key that is missing or an index that
// is not a number stops the load there with a message naming the file and
// the key; the keys taken before it keep their new values. Nothing is sent.
[[nodiscard]] std::optional<ParaMessage> LoadSettingsFile(const std::string& path, SettingsFamily& family,
                                                          const TextLookup& langText);

// Every key of the file's section, as text (for vornctl, which checks them
// against the family itself).
struct SettingsFileRead {
  std::optional<ParaMessage> error;
  SettingValues values;
};
SettingsFileRead ReadSettingsFile(const std::string& path, const TextLookup& langText);

}  // namespace vorn
