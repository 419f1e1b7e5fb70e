#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/message_helpers.h"
#include "models/commands_plugin.h"
#include "models/text_lookup.h"
#include "params/feature_flags.h"
#include "params/key_family_form.h"
#include "params/key_settings.h"
#include "params/para_messages.h"
#include "protocol/key_channel.h"

namespace vorn {

// What a numeric-key family works with: the key channel (selected printer,
// run modes, clock), the message boxes it reports in, the catalogue, the
// "ParameterSet" values of the type list, the printer's feature values, the
// commands plug-in (the anti-stick list) and the diagnostic log.
struct KeyFamilyContext {
  KeyChannel& channel;
  MessageHelpers& messages;
  TextLookup langText;
  TextLookup typeList;
  const FeatureFlags& flags;
  const CommandsPlugin& plugin;
  std::function<void(const std::string&)> debugLog = [](const std::string&) {};
};

// How reading a family's settings ended. Every failure has been shown once.
enum class KeyReadResult {
  Read,
  CreatePrinterFailed,  // the set button is disabled
  OpenFailed,           // the port did not open; nothing was read
  ReadFailed,           // "_Err_ReadData"; the set button is disabled
};

// How writing a family's settings ended. Every outcome has been shown once.
enum class KeySetResult {
  Written,     // every record and command went out; the success text was shown
  Refused,     // a value failed its check; nothing was sent and the dialog stays open
  OpenFailed,  // the port did not open (or not again): only the open failure was shown
  SendFailed,  // a command to save or restart could not be sent: "_Err_ParaSet"
};

// A value that failed its check: the setting, and the message to show when
// its family has one for it.
struct SettingProblem {
  std::string name;
  std::optional<ParaMessage> message;
};

// Shows the message and gives `result`.
template <typename Result>
Result Report(MessageHelpers& messages, const ParaMessage& message, Result result) {
  ShowParaMessage(messages, message);
  return result;
}

}  // namespace vorn

namespace vorn {

// How a "do" command of the numeric-key families went.
enum class ActionResult { Done, OpenFailed, SendFailed };

// Reads the settings in the order given into the form, handing each value
// read to `onRead` as well. A main setting that fails shows "_Err_ReadData"
// and ends the read; an optional one shows its read message and the read goes
// on; an open failure (shown by the channel) ends the read. The port is
// closed at the end.
[[nodiscard]] KeyReadResult ReadKeySettings(KeyFamilyContext& context, const std::vector<const KeySetting*>& order,
                                            KeyFamilyForm& form,
                                            const std::function<void(const KeySetting&, const KeyValue&)>& onRead);

// The value handed in for a setting, or the form's value when none was.
std::string ValueToWrite(const SettingValues& values, const KeyFamilyForm& form, std::string_view name);

// KeyDo told apart: opens the port (a failure has been shown by the channel),
// sends the action, closes the port.
[[nodiscard]] ActionResult DoKeyAction(KeyChannel& channel, std::string_view action);

}  // namespace vorn
