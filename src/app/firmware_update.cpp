/*
 * Reads what the type list says about the selected printer's firmware update, keyed by its model
 * name, and runs the external update tool. RunExternalUpdate works out the tool path once and
 * passes it to StartExternalUpdate. The same path appears in the missing-tool message, so the path
 * shown is the one that was tried.
 */
#include "app/firmware_update.h"

#include "core/text_helpers.h"
#include "models/type_list.h"
#include "protocol/key_channel.h"

namespace vorn {

namespace {

bool modelListedUnder(App& app, std::string_view key) {
  return InList(app.printer.PrtBasName, ReadTypeListKey(app.files, key));
}

void showToolMissing(App& app, const std::string& path) {
  app.messages.ShowErrorBox(ReplaceFirst(app.ReadLangText(kUpdateToolMissingText), "{0}", path));
}

}  // namespace

FirmwareModelFacts FirmwareFactsOf(App& app) {
  return ReadFirmwareModelFacts(app.printer.PrtBasName, app.printer.PrtDefName,
                                [&app](std::string_view key) { return ReadTypeListKey(app.files, key); });
}

OtaModeSwitch OtaModeSwitchOf(App& app) {
  return modelListedUnder(app, "FTN_Dfu_Head_BinType1") ? OtaModeSwitch::kEnterOtaCommand : OtaModeSwitch::kModeBytes;
}

bool RestartNoteOf(App& app) { return modelListedUnder(app, "UpdateRestart"); }

std::string UpdateToolPathOf(App& app) {
  // When vornVar is absent, the setting counts as unset, and an empty value goes to UpdateToolPath
  // along with the program folder.
  const std::string configured = app.vornVar ? app.vornVar->ReadSysPmValue(kSysPmSection, kUpdateToolSetting) : "";
  return UpdateToolPath(app.paths.exeDir, configured);
}

ExternalUpdateResult RunExternalUpdate(App& app, KeyChannel& channel, DfuModeCommand command) {
  const std::string path = UpdateToolPathOf(app);
  const ExternalUpdateResult result = StartExternalUpdate(channel, command, path);
  switch (result) {
    case ExternalUpdateResult::kToolMissing:
    // A tool that did not start gets the same path message as a tool that is missing.
    case ExternalUpdateResult::kStartFailed:
      showToolMissing(app, path);
      break;
    case ExternalUpdateResult::kWriteFailed:
      app.messages.ShowErrorBox(app.texts.text(kErrWriteData));
      break;
    case ExternalUpdateResult::kStarted:
    case ExternalUpdateResult::kPortNotOpened:
      break;
  }
  return result;
}

}  // namespace vorn
