/*
 * Chooses where the firmware button leads for the current printer. ReadFirmwareModelFacts turns
 * the type-list keys and the built-in USB list into flags, and DecideFirmwareButton and
 * DecideAfterKindChoice map those flags to a path. DecideByUsbIdentity settles the case of a model
 * in the USB list. AskUpdateMethod and ReportedFirmwareKind turn the printer's own answer into the
 * kind that the choice dialog preselects.
 */
#include "firmware/firmware_route.h"

#include "core/text_helpers.h"
#include "models/product_data.h"
#include "models/usb_identity.h"
#include "protocol/key_commands.h"
#include "protocol/key_names.h"

namespace vorn {

namespace {

// The order of the tests is the precedence: sectioned package, then packet updater, then the USB
// check. Only when none of these holds does the external tool get its mode command: none for
// withoutModeCommand, bytes for modeBytes, otherwise text.
FirmwareDecision dfuPath(const FirmwareModelFacts& facts) {
  if (facts.sectionedPackage) {
    return {FirmwarePath::kSectionedPackage};
  }
  if (facts.packetUpdater) {
    return {FirmwarePath::kPacketUpdater};
  }
  if (facts.modelInUsbUpdateList || facts.listedNameInUsbUpdateList) {
    return {FirmwarePath::kCheckUsbIdentity};
  }
  if (facts.withoutModeCommand) {
    return {FirmwarePath::kExternalTool, DfuModeCommand::kNone};
  }
  return {FirmwarePath::kExternalTool, facts.modeBytes ? DfuModeCommand::kBytes : DfuModeCommand::kText};
}

}  // namespace

FirmwareModelFacts ReadFirmwareModelFacts(std::string_view modelName, std::string_view listedName,
                                          const std::function<std::string(std::string_view key)>& typeList) {
  FirmwareModelFacts facts;
  facts.reportsUpdateMethod = InList(modelName, typeList("FTN_Dfu_UpdateMethod1"));
  facts.modelInUsbUpdateList = InList(modelName, kModelsWithUsbUpdateMode);
  facts.listedNameInUsbUpdateList = InList(listedName, kModelsWithUsbUpdateMode);
  facts.sectionedPackage = InList(modelName, typeList("IsbtnGDL"));
  facts.packetUpdater = InList(modelName, typeList("Alder_DFU"));
  facts.modeBytes = InList(modelName, typeList("Rowan_DfuMode"));
  facts.withoutModeCommand = InListTail(modelName, typeList("DFUWithoutCMD"));
  return facts;
}

FirmwareDecision DecideFirmwareButton(const FirmwareModelFacts& facts) {
  // A model in the USB list skips the choice dialog even when it reports its update method.
  if (facts.reportsUpdateMethod && !facts.modelInUsbUpdateList) {
    return {FirmwarePath::kChooseKind};
  }
  return dfuPath(facts);
}

FirmwareDecision DecideAfterKindChoice(const FirmwareModelFacts& facts, std::string_view chosenKind) {
  // Only the exact BIN kind bypasses the facts. The DFU kind, or any other text, follows the same
  // precedence as the button.
  if (chosenKind == kFirmwareKindBin) {
    return {FirmwarePath::kPacketUpdater};
  }
  return dfuPath(facts);
}

FirmwareDecision DecideByUsbIdentity(std::string_view identityText) {
  if (identityText.find(MakerUsbPrefix) != std::string_view::npos) {
    return {FirmwarePath::kPacketUpdater};
  }
  return {FirmwarePath::kExternalTool, DfuModeCommand::kText};
}

std::optional<std::string> AskUpdateMethod(KeyChannel& channel) {
  PrinterLib& printers = channel.printers();
  const int opened = printers.TsplOpenPort(channel.selected().CurPortString);
  channel.selected().LastPortError = opened;
  if (!PortOpened(opened)) {
    channel.showOpenError(opened);
    return std::nullopt;
  }
  std::string answer = KeyGetValWait(channel, kValUpdateMethod, kUpdateMethodWaitMs);
  // PortOpened accepts more than kPrtOk, but the port is closed only when this open returned
  // kPrtOk. Any other accepted result leaves it open.
  if (opened == kPrtOk) {
    printers.TsplClosePort();
  }
  return answer;
}

std::optional<std::string> ReportedFirmwareKind(std::string_view answer) {
  // Case is folded for ASCII letters only, so "dfu" and "Bin" match. Spaces or any extra text give
  // no kind.
  std::string upper(answer);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  if (upper == "DFU") {
    return kFirmwareKindDfu;
  }
  if (upper == "BIN") {
    return kFirmwareKindBin;
  }
  return std::nullopt;
}

}  // namespace vorn
