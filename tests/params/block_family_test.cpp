#include "params/block_family.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "named_value_fixture.h"
#include "sim/journal.h"

namespace vorn {
namespace {

using test::NamedValueFixture;

// Each block dialog with a virtual printer of a model that opens it.
struct Member {
  const char* dialog;
  const char* model;
};

const Member kMembers[] = {
    {"T_frmParaSet_Hazel", "TamarackBT"}, {"T_frmParaSet_Larch", "Larch"},   {"T_frmParaSet_Linden", "Linden"},
    {"T_frmParaSet_Willow", "Willow"},    {"T_frmParaSet_Teak", "Teak"},     {"T_frmParaSet_Cypress", "Cypress"},
    {"T_frmParaSet_Elm", "Elm"},          {"T_frmParaSet_Quince", "Quince"}, {"T_frmParaSet_Pine", "Pine"},
    {"T_frmParaSet_Pine_Moss", "Pine"},   {"T_frmParaSet_Ash", "Hornbeam"},  {"T_frmParaSet_Ash_Moss", "Hornbeam"},
    {"T_frmParaSet_Ash_Beech", "Beech"},  {"T_frmParaSet_Poplar", "Poplar"}, {"T_frmParaSet_Walnut", "Walnut BT"},
    {"T_frmParaSet_Yew", "Yew"},          {"T_frmParaSet_Yew_Moss", "Yew"},  {"T_frmParaSet_Spruce", "Spruce BT"},
};

// The Bluetooth dialogs whose models the shipped lists leave without it get
// it here, so that their fields are exchanged too.
const std::map<std::string, std::string, std::less<>> kWithBluetooth{{"SpruceWithBT", ",Spruce BT,TamarackBT,Elm,"}};

BlockFamily& blockFamily(NamedValueFixture& fixture) { return dynamic_cast<BlockFamily&>(fixture.family()); }

ParamBlock blockOf(const Bytes& bytes) {
  ParamBlock block{};
  std::copy(bytes.begin(), bytes.end(), block.begin());
  return block;
}

// The offsets the family's exchanged settings occupy.
std::set<std::size_t> shownBytes(const BlockFamily& family) {
  std::set<std::size_t> bytes;
  for (const SettingSpec& setting : family.settings()) {
    if (!setting.exchanged) continue;
    const BlockSlot slot = *family.slot(setting.control);
    for (std::size_t i = 0; i < BlockBytesOf(slot.encoding, slot.place); ++i) bytes.insert(slot.place.at + i);
  }
  return bytes;
}

// Another value the setting can take: the next item, or another number within its limits.
std::string otherValue(const SettingSpec& setting, const std::string& value) {
  switch (setting.kind) {
    case SettingKind::ListIndex:
    case SettingKind::Radio:
    case SettingKind::Check: {
      const int count = setting.kind == SettingKind::Check ? 2 : static_cast<int>(setting.items.size());
      return std::to_string((std::stoi(value) + 1) % count);
    }
    case SettingKind::Number:
      return std::to_string(value == std::to_string(setting.limits.minimum) ? setting.limits.minimum + 1
                                                                            : setting.limits.minimum);
    case SettingKind::Text:
      return setting.control == "txtVoltageBetweenLabelGap" ? "2.5" : value == "4321" ? "1234" : "4321";
  }
  return value;
}

TEST(BlockFamilies, TheVirtualPrintersBlockDecodesInsideEveryListAndEncodesToTheSameBytes) {
  for (const Member& member : kMembers) {
    SCOPED_TRACE(member.dialog);
    NamedValueFixture fixture(member.model, member.dialog, kWithBluetooth);
    const ReadReport report = fixture.settings->read();
    ASSERT_FALSE(report.failed);
    EXPECT_TRUE(report.outOfList.empty()) << report.outOfList.front();
    BlockFamily& family = blockFamily(fixture);
    const ParamBlock read = blockOf(fixture.engine.block());
    ASSERT_EQ(family.block(), read);
    ParamBlock written = read;
    family.ReplacePrintSetting(written);
    EXPECT_EQ(written, read);
    // Every byte the dialog does not show is one the printer keeps for itself.
    const std::set<std::size_t> shown = shownBytes(family);
    for (std::size_t at = 1; at < kParamBlockChecksumLow; ++at) {
      if (!shown.contains(at)) {
        EXPECT_NE(read[at], 0) << "byte " << at;
      }
    }
  }
}

TEST(BlockFamilies, AChangedSettingChangesOnlyItsOwnBytes) {
  for (const Member& member : kMembers) {
    SCOPED_TRACE(member.dialog);
    NamedValueFixture fixture(member.model, member.dialog, kWithBluetooth);
    ASSERT_FALSE(fixture.settings->read().failed);
    BlockFamily& family = blockFamily(fixture);
    const ParamBlock read = *family.block();
    // A copy: restoring the family replaces its table.
    const std::vector<SettingSpec> settingList = family.settings();
    for (const SettingSpec& setting : settingList) {
      if (!setting.exchanged) continue;
      SCOPED_TRACE(setting.control);
      const auto before = family.snapshot();
      const std::string value = family.values().text(setting.control);
      ASSERT_FALSE(value.empty() && setting.kind != SettingKind::Text);
      const std::string other = otherValue(setting, value);
      ASSERT_EQ(CheckSettingValue(setting, other), std::nullopt);
      family.change(setting.control, other);
      ParamBlock written = read;
      family.ReplacePrintSetting(written);
      const BlockSlot slot = *family.slot(setting.control);
      const std::size_t size = BlockBytesOf(slot.encoding, slot.place);
      bool changedAny = false;
      for (std::size_t at = 0; at < written.size(); ++at) {
        const bool own = at >= slot.place.at && at < slot.place.at + size;
        if (!own) {
          EXPECT_EQ(written[at], read[at]) << "byte " << at;
        }
        changedAny = changedAny || written[at] != read[at];
      }
      EXPECT_TRUE(changedAny);
      std::vector<std::string> outOfList;
      family.SplitSetting(written, outOfList);
      EXPECT_EQ(family.values().text(setting.control), other);
      family.restore(before);
    }
  }
}

TEST(BlockFamilies, AWriteStoresTheChangedBlockAndKeepsEveryOtherByte) {
  NamedValueFixture fixture("Hornbeam", "T_frmParaSet_Ash");
  ASSERT_FALSE(fixture.settings->read().failed);
  const Bytes before = fixture.engine.block();
  // Continuous paper and the longest label of 500 mm.
  ASSERT_EQ(fixture.settings->change("cmbJudgePaperMode", "1"), std::nullopt);
  ASSERT_EQ(fixture.settings->change("txtLabelMaxLength", "500"), std::nullopt);
  const WriteReport report = fixture.settings->write();
  ASSERT_EQ(report.outcome, WriteOutcome::Sent);
  EXPECT_EQ(report.messages, (std::vector<ParaMessage>{{false, "_ParaSet_OK"}}));
  const Bytes after = fixture.engine.block();
  std::map<std::size_t, std::uint8_t> changed;
  for (std::size_t at = 0; at < kParamBlockChecksumLow; ++at) {
    if (after[at] != before[at]) changed[at] = after[at];
  }
  EXPECT_EQ(changed, (std::map<std::size_t, std::uint8_t>{{58, 0}, {59, 2}, {70, 0xA0}, {71, 0x0F}}));
  EXPECT_EQ(fixture.engine.journal().commands().back().kind, sim::CommandKind::BlockWrite);
}

TEST(BlockFamilies, WalnutWritesHeatAt90AndThePasswordOverTheNameThenResets) {
  NamedValueFixture fixture("Walnut BT", "T_frmParaSet_Walnut");
  ASSERT_FALSE(fixture.settings->read().failed);
  EXPECT_EQ(fixture.family().values().text("txtBTName"), "Walnut");
  EXPECT_EQ(fixture.family().values().text("txtBTPWD"), "1234");
  const auto& heat = fixture.family().find("cmbHeatAdj")->items;
  const auto fifteen = std::find(heat.begin(), heat.end(), "15") - heat.begin();
  ASSERT_EQ(fixture.settings->change("cmbHeatAdj", std::to_string(fifteen)), std::nullopt);
  ASSERT_EQ(fixture.settings->change("txtBTName", "Walnut-12"), std::nullopt);
  EXPECT_EQ(fixture.settings->change("txtBTName", "Walnut-123")->kind, SettingProblemKind::TooLong);
  ASSERT_EQ(fixture.settings->change("txtBTPWD", "9876"), std::nullopt);
  const std::size_t journalBefore = fixture.journalSize();
  ASSERT_EQ(fixture.settings->write().outcome, WriteOutcome::Sent);
  const Bytes& block = fixture.engine.block();
  EXPECT_EQ(block[90], 0x0F);
  EXPECT_EQ(block[91], 0x00);
  // The name is zero-filled up to byte 25, the password then written over 20 to 23.
  EXPECT_EQ(std::string(block.begin() + 10, block.begin() + 26), std::string("Walnut-12\0"
                                                                             "9876\0\0",
                                                                             16));
  EXPECT_EQ(fixture.setSequence(journalBefore), (std::vector<std::string>{"do reset_printer"}));
}

TEST(BlockFamilies, APasswordOfOtherThanFourCharactersWritesNothing) {
  for (const char* dialog : {"T_frmParaSet_Elm", "T_frmParaSet_Walnut"}) {
    NamedValueFixture fixture(dialog == std::string("T_frmParaSet_Elm") ? "Elm" : "Walnut BT", dialog, kWithBluetooth);
    ASSERT_FALSE(fixture.settings->read().failed);
    ASSERT_EQ(fixture.settings->change("txtBTPWD", "123"), std::nullopt);
    const std::size_t journalBefore = fixture.journalSize();
    const WriteReport report = fixture.settings->write();
    EXPECT_EQ(report.outcome, WriteOutcome::Refused) << dialog;
    EXPECT_EQ(report.messages, (std::vector<ParaMessage>{{true, "_Err_BTPWD_Len"}})) << dialog;
    EXPECT_EQ(fixture.journalSize(), journalBefore) << dialog;
  }
}

TEST(BlockFamilies, AFailedReadIsReportedOnceAndNothingIsEverWritten) {
  NamedValueFixture fixture("Larch", "T_frmParaSet_Larch");
  sim::SimFaults faults;
  faults.wrongChecksum = true;
  fixture.engine.setFaults(faults);
  const ReadReport report = fixture.settings->read();
  EXPECT_TRUE(report.failed);
  EXPECT_EQ(report.messages, (std::vector<ParaMessage>{{true, "_Err_CheckSum"}}));
  const std::size_t journalBefore = fixture.journalSize();
  const WriteReport write = fixture.settings->write();
  EXPECT_EQ(write.outcome, WriteOutcome::Refused);
  EXPECT_EQ(fixture.journalSize(), journalBefore);
}

TEST(BlockFamilies, SpruceReprintGroupsFollowTheDetectionModeAndTheListedName) {
  NamedValueFixture spruce("Spruce BT", "T_frmParaSet_Spruce");
  ASSERT_FALSE(spruce.settings->read().failed);
  EXPECT_TRUE(spruce.family().find("gpbReprintWhenError")->editable);
  ASSERT_EQ(spruce.settings->change("cmbDetectMode", "0"), std::nullopt);
  EXPECT_FALSE(spruce.family().find("gpbReprintWhenError")->editable);
  EXPECT_FALSE(spruce.family().find("gpbPrintReprint")->editable);
  // A file that leaves the first detection mode keeps the reprint groups as read.
  SettingValues file;
  file.set("cmbDetectMode", "0");
  file.set("gpbReprintWhenError", "0");
  ASSERT_EQ(spruce.settings->change("cmbDetectMode", "1"), std::nullopt);
  ASSERT_EQ(spruce.settings->assignAll(file), std::nullopt);
  EXPECT_FALSE(spruce.family().find("gpbReprintWhenError")->editable);
  const std::size_t journalBefore = spruce.journalSize();
  EXPECT_EQ(spruce.settings->write().outcome, WriteOutcome::Refused);
  EXPECT_EQ(spruce.journalSize(), journalBefore);
  // Sycamore shows neither reprint group nor the code page: their bytes are left alone.
  NamedValueFixture sycamore("Sycamore", "T_frmParaSet_Spruce");
  for (const char* control : {"gpbReprintWhenError", "gpbPrintReprint", "cmbCodepage", "txtBTName"}) {
    EXPECT_FALSE(sycamore.family().find(control)->exchanged) << control;
  }
}

TEST(BlockFamilies, PoplarAsksForTheLanguageAgainAndExchangesTheBlockInIt) {
  NamedValueFixture fixture("Poplar", "T_frmParaSet_Poplar");
  fixture.context->detectProtocol = [](KeyChannel&) { return kProtocolEsc; };
  fixture.settings = std::make_unique<SettingsEngine>(MakeSettingsFamily("T_frmParaSet_Poplar", *fixture.context),
                                                      fixture.parts.channel);
  fixture.parts.selected.CurProtocolType = kProtocolTspl;
  ASSERT_FALSE(fixture.settings->read().failed);
  EXPECT_EQ(fixture.parts.selected.CurProtocolType, kProtocolEsc);
  EXPECT_EQ(fixture.family().values().text("txtVoltageBetweenLabelGap"), "1.6");
  ASSERT_EQ(fixture.settings->change("txtVoltageBetweenLabelGap", "4"), std::nullopt);
  ASSERT_EQ(fixture.settings->write().outcome, WriteOutcome::Sent);
  // Above 3.3 V the field holds 3.3.
  EXPECT_EQ(fixture.engine.block()[62], 0x00);
  EXPECT_EQ(fixture.engine.block()[63], 0x10);
}

TEST(BlockFamilies, OnlyChineseHidesTheLanguageGroupExceptOnYewWhereItIsDisabled) {
  const std::map<std::string, std::string, std::less<>> onlyChinese{{"OnlyChinese", ",Quince,Yew,"}};
  NamedValueFixture quince("Quince", "T_frmParaSet_Quince", onlyChinese);
  EXPECT_FALSE(quince.family().find("cmbCodepage")->exchanged);
  EXPECT_FALSE(quince.family().find("cmbInternationalCharacter")->exchanged);
  NamedValueFixture yew("Yew", "T_frmParaSet_Yew", onlyChinese);
  ASSERT_FALSE(yew.settings->read().failed);
  EXPECT_TRUE(yew.family().find("cmbCodepage")->exchanged);
  EXPECT_FALSE(yew.family().find("cmbCodepage")->editable);
  ASSERT_EQ(yew.settings->change("cmbCodepage", "3"), std::nullopt);
  const WriteReport report = yew.settings->write();
  EXPECT_EQ(report.outcome, WriteOutcome::Refused);
}

TEST(BlockFamilies, HazelLeavesTheLanguageByteAloneWithoutTheFunction) {
  NamedValueFixture fixture("Hazel", "T_frmParaSet_Hazel");
  EXPECT_FALSE(fixture.family().find("cmbProtocolType")->exchanged);
  EXPECT_FALSE(fixture.family().find("txtBTName")->exchanged);
}

TEST(BlockFamilies, TheAddressFieldsTakeInputOnlyWithAFixedAddress) {
  NamedValueFixture fixture("Quince", "T_frmParaSet_Quince");
  ASSERT_FALSE(fixture.settings->read().failed);
  EXPECT_TRUE(fixture.family().find("txtIP4")->editable);
  SettingValues file;
  file.set("cmbDHCP", "0");
  file.set("txtIP4", "99");
  ASSERT_EQ(fixture.settings->assignAll(file), std::nullopt);
  EXPECT_FALSE(fixture.family().find("txtIP4")->editable);
  const std::size_t journalBefore = fixture.journalSize();
  EXPECT_EQ(fixture.settings->write().outcome, WriteOutcome::Refused);
  EXPECT_EQ(fixture.journalSize(), journalBefore);
  // Only DHCP: the address goes back as it was read.
  ASSERT_EQ(fixture.settings->change("txtIP4", "40"), std::nullopt);
  ASSERT_EQ(fixture.settings->write().outcome, WriteOutcome::Sent);
  EXPECT_EQ(fixture.engine.block()[84], 0);
  EXPECT_EQ(fixture.engine.block()[91], 40);
}

TEST(BlockFamilies, OnlySpruceKeepsItsDialogOpenAfterAFailedRead) {
  for (const Member& member : kMembers) {
    const bool spruce = std::string(member.dialog) == "T_frmParaSet_Spruce";
    EXPECT_EQ(BlockReadFailureAction(member.dialog),
              spruce ? ReadFailureAction::kDisableSet : ReadFailureAction::kCloseDialog)
        << member.dialog;
  }
}

}  // namespace
}  // namespace vorn
