// The firmware button's decision flow, from the type-list facts.
#include <gtest/gtest.h>

#include <map>

#include "firmware/firmware_route.h"

namespace vorn {
namespace {

TEST(FirmwareRouteTest, ButtonLeadsEachModelItsWay) {
  // Each entry is a comma-separated model list. A missing key looks up as an empty string, so the
  // model counts as not listed.
  const std::map<std::string, std::string, std::less<>> typeList = {
      {"FTN_Dfu_UpdateMethod1", ",Rowan,Rowan-R,"}, {"IsbtnGDL", ",Hornbeam,"},   {"Alder_DFU", ",Alder,"},
      {"Rowan_DfuMode", ",Rowan,Laurel,"},          {"DFUWithoutCMD", "Walnut,"},
  };
  const auto lookup = [&](std::string_view key) {
    const auto found = typeList.find(key);
    return found == typeList.end() ? std::string{} : found->second;
  };
  struct Case {
    const char* model;
    const char* listed;
    FirmwareDecision decision;
  };
  // A Rowan listed as "My Rowan" must still choose its kind. Laurel appears only in the mode list
  // and gets the byte command. Walnut matches even without a leading comma and gets no command.
  // Unlisted Pine gets the text command. Fir, and a Pine listed as "Fir-G1", go to the USB
  // identity check.
  const Case cases[] = {
      {"Rowan", "My Rowan", {FirmwarePath::kChooseKind}},
      {"Hornbeam", "Hornbeam", {FirmwarePath::kSectionedPackage}},
      {"Alder", "Alder", {FirmwarePath::kPacketUpdater}},
      {"Laurel", "Laurel", {FirmwarePath::kExternalTool, DfuModeCommand::kBytes}},
      {"Walnut", "Walnut", {FirmwarePath::kExternalTool, DfuModeCommand::kNone}},
      {"Pine", "Pine", {FirmwarePath::kExternalTool, DfuModeCommand::kText}},
      {"Fir", "Fir", {FirmwarePath::kCheckUsbIdentity}},
      {"Pine", "Fir-G1", {FirmwarePath::kCheckUsbIdentity}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " / " + c.listed);
    EXPECT_EQ(DecideFirmwareButton(ReadFirmwareModelFacts(c.model, c.listed, lookup)), c.decision);
  }
}

TEST(FirmwareRouteTest, KindChoiceAndUsbIdentity) {
  FirmwareModelFacts rowan;
  rowan.reportsUpdateMethod = true;
  rowan.modeBytes = true;
  // After the choice, the bin kind leads to the packet updater. The DFU kind and an empty choice
  // both lead to the external tool, with the byte command these facts ask for through modeBytes.
  EXPECT_EQ(DecideAfterKindChoice(rowan, kFirmwareKindBin), FirmwareDecision{FirmwarePath::kPacketUpdater});
  EXPECT_EQ(DecideAfterKindChoice(rowan, kFirmwareKindDfu),
            (FirmwareDecision{FirmwarePath::kExternalTool, DfuModeCommand::kBytes}));
  EXPECT_EQ(DecideAfterKindChoice(rowan, ""), (FirmwareDecision{FirmwarePath::kExternalTool, DfuModeCommand::kBytes}));

  // Only vendor 2E7C with product 9101 reaches the packet updater; other identities, the empty one
  // included, fall back to the external tool with the text command.
  EXPECT_EQ(DecideByUsbIdentity("VID_2E7C&PID_9101"), FirmwareDecision{FirmwarePath::kPacketUpdater});
  EXPECT_EQ(DecideByUsbIdentity("VID_2E7C&PID_1101"),
            (FirmwareDecision{FirmwarePath::kExternalTool, DfuModeCommand::kText}));
  EXPECT_EQ(DecideByUsbIdentity("VID_1234&PID_9101"),
            (FirmwareDecision{FirmwarePath::kExternalTool, DfuModeCommand::kText}));
  EXPECT_EQ(DecideByUsbIdentity(""), (FirmwareDecision{FirmwarePath::kExternalTool, DfuModeCommand::kText}));
}

TEST(FirmwareRouteTest, ReportedKindIsPreselectedInAnyCase) {
  // Letter case is ignored: "bin" and "DFU" map to the two kind constants, and any other text,
  // empty included, preselects nothing.
  EXPECT_EQ(ReportedFirmwareKind("bin"), std::optional<std::string>(kFirmwareKindBin));
  EXPECT_EQ(ReportedFirmwareKind("DFU"), std::optional<std::string>(kFirmwareKindDfu));
  EXPECT_EQ(ReportedFirmwareKind(""), std::nullopt);
  EXPECT_EQ(ReportedFirmwareKind("usb"), std::nullopt);
}

}  // namespace
}  // namespace vorn
