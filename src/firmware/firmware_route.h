#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/key_channel.h"

namespace vorn {

// The firmware kinds the choice dialog offers, in its list order.
inline constexpr const char* kFirmwareKindDfu = "DFU 01";
inline constexpr const char* kFirmwareKindBin = "BIN 01";

// What the type list and the built-in list say about the current printer.
struct FirmwareModelFacts {
  // "FTN_Dfu_UpdateMethod1" holds: the printer reports its update method.
  bool reportsUpdateMethod = false;
  // The model name, or the listed name, is in the built-in list of models
  // that show their update mode by their USB identity (kModelsWithUsbUpdateMode).
  bool modelInUsbUpdateList = false;
  bool listedNameInUsbUpdateList = false;
  // "IsbtnGDL", "Alder_DFU", "Rowan_DfuMode".
  bool sectionedPackage = false;
  bool packetUpdater = false;
  bool modeBytes = false;
  // The model name followed by a comma occurs in "DFUWithoutCMD".
  bool withoutModeCommand = false;

  friend bool operator==(const FirmwareModelFacts&, const FirmwareModelFacts&) = default;
};

// Reads the facts from the type-list keys (`typeList` gives a key's model list).
[[nodiscard]] FirmwareModelFacts ReadFirmwareModelFacts(
    std::string_view modelName, std::string_view listedName,
    const std::function<std::string(std::string_view key)>& typeList);

// Where the firmware button leads.
enum class FirmwarePath {
  // Ask the printer's "update_method" and show the choice dialog first.
  kChooseKind,
  // The sectioned package download.
  kSectionedPackage,
  // The packet updater.
  kPacketUpdater,
  // Switch the printer into its update mode (unless the command is kNone)
  // and start the external update tool.
  kExternalTool,
  // Read the USB identity and decide with DecideByUsbIdentity.
  kCheckUsbIdentity,
};

// How the printer is switched into its update mode before the external tool starts.
enum class DfuModeCommand {
  kNone,
  // "ZZZDFUMODE" CR LF.
  kText,
  // 1D 75 55 AA.
  kBytes,
};

struct FirmwareDecision {
  FirmwarePath path = FirmwarePath::kExternalTool;
  DfuModeCommand command = DfuModeCommand::kNone;

  friend bool operator==(const FirmwareDecision&, const FirmwareDecision&) = default;
};

// The firmware button (`btnDFU`) after its common pre-check passed.
[[nodiscard]] FirmwareDecision DecideFirmwareButton(const FirmwareModelFacts& facts);
// After the choice dialog: the kind it gave ("BIN 01" leads to the packet
// updater, every other name to the rest of the DFU path).
[[nodiscard]] FirmwareDecision DecideAfterKindChoice(const FirmwareModelFacts& facts, std::string_view chosenKind);
// For a model of the built-in list: a printer whose USB identity shows the
// maker's vendor id with a product id beginning with 9 is in its update mode
// already and gets the packet updater; any other is switched with "ZZZDFUMODE"
// for the external tool.
[[nodiscard]] FirmwareDecision DecideByUsbIdentity(std::string_view identityText);

// The printer's answer to "update_method": the port opened (a result other
// than 0 and 5 shows "_Err_OpenPort:" and the result, and gives nothing),
// the value read with a 200 ms wait, and the port closed again when this open
// returned 0.
inline constexpr int kUpdateMethodWaitMs = 200;
[[nodiscard]] std::optional<std::string> AskUpdateMethod(KeyChannel& channel);

// The kind preselected (and locked) in the choice dialog for the printer's
// answer to "update_method": "DFU" or "BIN" in any case; nothing otherwise.
[[nodiscard]] std::optional<std::string> ReportedFirmwareKind(std::string_view answer);

}  // namespace vorn
