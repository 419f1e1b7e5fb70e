#include "ui/firmware/firmware_button.h"

#include <memory>
#include <optional>
#include <string>

#include "app/firmware_update.h"
#include "app/printer_channel.h"
#include "firmware/firmware_route.h"
#include "protocol/identity.h"
#include "ui/firmware/down_firmware_sel_type.h"
#include "ui/firmware/form_dfu_alder.h"
#include "ui/firmware/form_gdl.h"

namespace vorn::ui {

namespace {

// The printer's reported update method in the choice dialog; nothing when
// the port did not open or the user cancelled.
std::optional<std::string> chooseKind(App& app, KeyChannel& channel, QWidget* parent) {
  const std::optional<std::string> answer = AskUpdateMethod(channel);
  if (!answer) return std::nullopt;
  TfrmDownFirmwareSelType dialog(app, parent);
  if (const std::optional<std::string> reported = ReportedFirmwareKind(*answer)) {
    dialog.showReportedKind(*reported, true);
  }
  dialog.exec();
  if (!dialog.chosen()) return std::nullopt;
  return dialog.chosenName();
}

void follow(App& app, KeyChannel& channel, const FirmwareDecision& decision, QWidget* parent) {
  switch (decision.path) {
    case FirmwarePath::kSectionedPackage: {
      TfrmGDL dialog(app, parent);
      dialog.exec();
      return;
    }
    case FirmwarePath::kPacketUpdater:
      ShowPacketUpdater(app, parent);
      return;
    case FirmwarePath::kExternalTool:
      // Whatever went wrong has been shown; nothing else follows the tool.
      static_cast<void>(RunExternalUpdate(app, channel, decision.command));
      return;
    case FirmwarePath::kCheckUsbIdentity:
      follow(app, channel, DecideByUsbIdentity(GetVidPidText(app.printerLib)), parent);
      return;
    case FirmwarePath::kChooseKind:
      // The choice is made before a way is followed; it never leads back here.
      break;
  }
}

}  // namespace

void RunFirmwareButton(App& app, QWidget* parent) {
  const std::unique_ptr<KeyChannel> channel = MakeKeyChannel(app);
  const FirmwareModelFacts facts = FirmwareFactsOf(app);
  FirmwareDecision decision = DecideFirmwareButton(facts);
  if (decision.path == FirmwarePath::kChooseKind) {
    const std::optional<std::string> kind = chooseKind(app, *channel, parent);
    if (!kind) return;
    decision = DecideAfterKindChoice(facts, *kind);
  }
  follow(app, *channel, decision, parent);
}

void ShowPacketUpdater(App& app, QWidget* parent) {
  TfrmDFU_Alder dialog(app, parent);
  dialog.exec();
}

}  // namespace vorn::ui
