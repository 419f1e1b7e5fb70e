#pragma once

#include <array>
#include <string_view>

#include "models/commands_plugin.h"

namespace vorn {

// The function codes the selection asks of the commands plug-in, in one fixed order.
inline constexpr std::array<std::string_view, 42> kFeatureFunctionCodes{
    "0101000001", "0102010001", "0102020001", "0102090001", "0103130002", "0103160002", "0103230002",
    "0103250002", "0103510001", "0103510004", "0121000001", "0121000002", "0121000050", "0121000052",
    "0122000050", "0123000053", "0125000001", "0127000050", "0127000051", "0127000053", "0128000050",
    "0128000051", "0135000001", "0135000051", "0135000052", "0140000001", "0142020002", "0142030002",
    "0142031001", "0142031002", "0142031003", "0142031004", "0142031005", "0142031006", "0301000001",
    "0302000001", "0303000004", "0304000001", "9902010002", "9999010201", "9999010301", "9999010401",
};

// The model feature values of the selected printer, computed on every
// selection and read by the dialogs and the quick actions.
struct FeatureFlags {
  // The plug-in's answer for each code of kFeatureFunctionCodes (same order);
  // 0 without the plug-in.
  std::array<int, kFeatureFunctionCodes.size()> values{};

  // The answer for a code; 0 for a code that is not asked.
  [[nodiscard]] int value(std::string_view code) const;
  // The plug-in supports the code: its answer is 1.
  [[nodiscard]] bool supported(std::string_view code) const { return value(code) == 1; }

  // Flags that also follow the compiled-in model lists.

  // The anti-stick row of the Oak dialog ("0135000001" or the OEM model).
  bool oakAntiStickRow = false;
  // The anti-stick row of the numeric-key dialogs (Rowan, Alder) can be set.
  bool keyAntiStick = false;
  // The anti-stick list reaches 255 ("0135000052" or the listed name).
  bool antiStickTo255 = false;
  // The code-page row of the Rowan dialog ("0142020002" or the model).
  bool rowanCodePageRow = false;
  // The optional rows of the Alder dialog: paper type ("0121000001"), reprint
  // switch ("0125000001") and minimum learning length ("0140000001"), each also
  // for the cutter variant.
  bool alderPaperTypeRow = false;
  bool alderReprintRow = false;
  bool alderMinLearnLengthRow = false;
  // The front-sensor learning asks for confirmation: 1 for a model of the
  // compiled-in list, otherwise the plug-in's answer for "0302000001".
  int frontLearnConfirmValue = 0;

  bool operator==(const FeatureFlags&) const = default;
};

// Computes the feature values of the printer listed as `prtDefName` whose base
// model is `prtBasName`. The plug-in must already know both names (its
// selection setters run first).
FeatureFlags ComputeFeatureFlags(std::string_view prtDefName, std::string_view prtBasName,
                                 const CommandsPlugin& plugin);

}  // namespace vorn
