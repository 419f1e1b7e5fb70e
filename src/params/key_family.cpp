/*
 * Drives a numeric-key family's exchange with the printer. ReadKeySettings walks the settings over
 * the key channel, fills the form and shows failures through the message helpers. DoKeyAction
 * sends a single do command.
 */
#include "params/key_family.h"

#include "protocol/key_commands.h"

namespace vorn {

KeyReadResult ReadKeySettings(KeyFamilyContext& context, const std::vector<const KeySetting*>& order,
                              KeyFamilyForm& form,
                              const std::function<void(const KeySetting&, const KeyValue&)>& onRead) {
  KeyChannel& channel = context.channel;
  for (const KeySetting* setting : order) {
    const KeyRead read = ReadKeySetting(channel, *setting);
    // The channel has already shown the open failure, so only the port is closed here.
    if (read.status == KeyReadStatus::OpenFailed) {
      channel.KeyClose();
      return KeyReadResult::OpenFailed;
    }
    if (read.status == KeyReadStatus::Failed) {
      // An empty caption key marks a main setting: its failure ends the whole read.
      if (setting->captionKey.empty()) {
        channel.KeyClose();
        return Report(context.messages, ReadDataFailedMessage(context.langText), KeyReadResult::ReadFailed);
      }
      ShowParaMessage(context.messages,
                      OptionalReadFailedMessage(context.langText, context.langText(setting->captionKey)));
      continue;
    }
    // A value the control cannot show leaves the form's previous value in place, but onRead still
    // receives it.
    if (const auto shown = KeyValueToControl(*setting, read.value, form)) {
      form.values[std::string(setting->name)] = *shown;
    }
    onRead(*setting, read.value);
  }
  channel.KeyClose();
  return KeyReadResult::Read;
}

std::string ValueToWrite(const SettingValues& values, const KeyFamilyForm& form, std::string_view name) {
  const auto found = values.find(name);
  // A value handed in takes the place of the form's value.
  return found == values.end() ? form.value(name) : found->second;
}

ActionResult DoKeyAction(KeyChannel& channel, std::string_view action) {
  if (!channel.KeyOpen()) return ActionResult::OpenFailed;
  // The port is closed whether or not the send failed.
  const bool failed = KeyDoEx(channel, action, false);
  channel.KeyClose();
  return failed ? ActionResult::SendFailed : ActionResult::Done;
}

}  // namespace vorn
