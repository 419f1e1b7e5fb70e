/*
 * Runs every block-based settings dialog against a virtual printer through NamedValueFixture. Its
 * SettingsEngine reads the printer's parameter block into a BlockFamily, applies changes and
 * writes the block back. Helpers find the bytes each exchanged setting occupies and choose another
 * legal value for a setting. With these, the table-wide tests check that a read decodes inside
 * every list, that encoding reproduces the block, and that one changed setting moves only its own
 * bytes. Single-dialog tests cover passwords, a failed read, the rules that disable controls,
 * range refusals, voltage clamping and the read-failure action.
 */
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

// Some dialogs share a model: both Pine dialogs use "Pine", both Yew dialogs use "Yew", and two
// Ash dialogs use "Hornbeam".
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

// A reference dynamic_cast throws std::bad_cast if the fixture's family is not a BlockFamily.
BlockFamily& blockFamily(NamedValueFixture& fixture) { return dynamic_cast<BlockFamily&>(fixture.family()); }

// Copies the bytes into a zeroed block; the bytes must be no longer than a ParamBlock.
ParamBlock blockOf(const Bytes& bytes) {
  ParamBlock block{};
  std::copy(bytes.begin(), bytes.end(), block.begin());
  return block;
}

// The offsets the family's exchanged settings occupy.
std::set<std::size_t> shownBytes(const BlockFamily& family) {
  // Inactive settings are skipped; each exchanged setting is assumed to have a slot, since slot()
  // is dereferenced directly.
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
  // List-like kinds step to the next position modulo the count, and a Check has two positions.
  // Numbers alternate between the minimum and the minimum plus one. Text alternates between "4321"
  // and "1234", while the gap-voltage field gets "2.5".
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
    // SCOPED_TRACE adds the dialog name to every failure reported below it.
    SCOPED_TRACE(member.dialog);
    NamedValueFixture fixture(member.model, member.dialog, kWithBluetooth);
    const ReadReport report = fixture.settings->read();
    ASSERT_FALSE(report.failed);
    // The streamed front() is only evaluated when the expectation fails, that is, when outOfList
    // is not empty.
    EXPECT_TRUE(report.outOfList.empty()) << report.outOfList.front();
    BlockFamily& family = blockFamily(fixture);
    const ParamBlock read = blockOf(fixture.engine.block());
    ASSERT_EQ(family.block(), read);
    ParamBlock written = read;
    // Encoding every current value into a copy of the read block must give back the same bytes.
    family.ReplacePrintSetting(written);
    EXPECT_EQ(written, read);
    // Every byte the dialog does not show is one the printer keeps for itself.
    const std::set<std::size_t> shown = shownBytes(family);
    // Byte 0 and the bytes from kParamBlockChecksumLow on are not checked; every other byte that
    // no exchanged setting covers must be non-zero in the read block.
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
      // Each setting is changed from the same state and then put back with restore, so changes do
      // not build up.
      const auto before = family.snapshot();
      const std::string value = family.values().text(setting.control);
      // Only text settings may read as empty.
      ASSERT_FALSE(value.empty() && setting.kind != SettingKind::Text);
      const std::string other = otherValue(setting, value);
      // The chosen value must pass the setting's own check before change() is called.
      ASSERT_EQ(CheckSettingValue(setting, other), std::nullopt);
      family.change(setting.control, other);
      ParamBlock written = read;
      family.ReplacePrintSetting(written);
      if (!setting.editable) {
        // A setting the dialog shows disabled goes back as it was read.
        EXPECT_EQ(written, read);
        family.restore(before);
        continue;
      }
      // An editable setting must leave every byte outside its slot as read and change at least one
      // byte inside it.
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
      // Decoding the written block must give the new value back.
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
  // A sent write reports one message, "_ParaSet_OK", with its flag false, while the refusals below
  // carry true.
  EXPECT_EQ(report.messages, (std::vector<ParaMessage>{{false, "_ParaSet_OK"}}));
  const Bytes after = fixture.engine.block();
  std::map<std::size_t, std::uint8_t> changed;
  // The comparison stops before kParamBlockChecksumLow, so only setting bytes are counted.
  for (std::size_t at = 0; at < kParamBlockChecksumLow; ++at) {
    if (after[at] != before[at]) changed[at] = after[at];
  }
  // Continuous paper writes 0 2 at bytes 58–59, and 500 mm writes 4000 dots as A0 0F at 70–71, the
  // same encodings as the codec test.
  EXPECT_EQ(changed, (std::map<std::size_t, std::uint8_t>{{58, 0}, {59, 2}, {70, 0xA0}, {71, 0x0F}}));
  // The block write is the last journaled command, so nothing follows it for this dialog.
  EXPECT_EQ(fixture.engine.journal().commands().back().kind, sim::CommandKind::BlockWrite);
}

TEST(BlockFamilies, WalnutWritesHeatAt90AndThePasswordOverTheNameThenResets) {
  NamedValueFixture fixture("Walnut BT", "T_frmParaSet_Walnut");
  ASSERT_FALSE(fixture.settings->read().failed);
  EXPECT_EQ(fixture.family().values().text("txtBTName"), "Walnut");
  EXPECT_EQ(fixture.family().values().text("txtBTPWD"), "1234");
  const auto& heat = fixture.family().find("cmbHeatAdj")->items;
  // The position of item "15" in the heat list is the value change() takes.
  const auto fifteen = std::find(heat.begin(), heat.end(), "15") - heat.begin();
  ASSERT_EQ(fixture.settings->change("cmbHeatAdj", std::to_string(fifteen)), std::nullopt);
  ASSERT_EQ(fixture.settings->change("txtBTName", "Walnut-12"), std::nullopt);
  // A ten-character name is refused as TooLong, while the nine-character one passes.
  EXPECT_EQ(fixture.settings->change("txtBTName", "Walnut-123")->kind, SettingProblemKind::TooLong);
  ASSERT_EQ(fixture.settings->change("txtBTPWD", "9876"), std::nullopt);
  const std::size_t journalBefore = fixture.journalSize();
  ASSERT_EQ(fixture.settings->write().outcome, WriteOutcome::Sent);
  const Bytes& block = fixture.engine.block();
  // +15 is written as 0F 00 at bytes 90–91.
  EXPECT_EQ(block[90], 0x0F);
  EXPECT_EQ(block[91], 0x00);
  // The name is zero-filled up to byte 25, the password then written over 20 to 23.
  EXPECT_EQ(std::string(block.begin() + 10, block.begin() + 26), std::string("Walnut-12\0"
                                                                             "9876\0\0",
                                                                             16));
  // After the block write the fixture's set sequence holds only the reset.
  EXPECT_EQ(fixture.setSequence(journalBefore), (std::vector<std::string>{"do reset_printer"}));
}

TEST(BlockFamilies, APasswordOfOtherThanFourCharactersWritesNothing) {
  for (const char* dialog : {"T_frmParaSet_Elm", "T_frmParaSet_Walnut"}) {
    // kWithBluetooth gives the Elm model its Bluetooth fields, so the password is exchanged for
    // both dialogs.
    NamedValueFixture fixture(dialog == std::string("T_frmParaSet_Elm") ? "Elm" : "Walnut BT", dialog, kWithBluetooth);
    ASSERT_FALSE(fixture.settings->read().failed);
    ASSERT_EQ(fixture.settings->change("txtBTPWD", "123"), std::nullopt);
    const std::size_t journalBefore = fixture.journalSize();
    const WriteReport report = fixture.settings->write();
    // change() accepts a three-character password, but the write refuses it with an error message
    // and adds nothing to the journal.
    EXPECT_EQ(report.outcome, WriteOutcome::Refused) << dialog;
    EXPECT_EQ(report.messages, (std::vector<ParaMessage>{{true, "_Err_BTPWD_Len"}})) << dialog;
    EXPECT_EQ(fixture.journalSize(), journalBefore) << dialog;
  }
}

TEST(BlockFamilies, AFailedReadIsReportedOnceAndNothingIsEverWritten) {
  NamedValueFixture fixture("Larch", "T_frmParaSet_Larch");
  sim::SimFaults faults;
  // A wrong checksum makes the read fail with a single error message.
  faults.wrongChecksum = true;
  fixture.engine.setFaults(faults);
  const ReadReport report = fixture.settings->read();
  EXPECT_TRUE(report.failed);
  EXPECT_EQ(report.messages, (std::vector<ParaMessage>{{true, "_Err_CheckSum"}}));
  const std::size_t journalBefore = fixture.journalSize();
  // After a failed read the write is refused and the journal does not grow.
  const WriteReport write = fixture.settings->write();
  EXPECT_EQ(write.outcome, WriteOutcome::Refused);
  EXPECT_EQ(fixture.journalSize(), journalBefore);
}

TEST(BlockFamilies, SpruceReprintGroupsFollowTheDetectionModeAndTheListedName) {
  NamedValueFixture spruce("Spruce BT", "T_frmParaSet_Spruce");
  ASSERT_FALSE(spruce.settings->read().failed);
  EXPECT_TRUE(spruce.family().find("gpbReprintWhenError")->editable);
  // Detection mode "0" disables both reprint groups.
  ASSERT_EQ(spruce.settings->change("cmbDetectMode", "0"), std::nullopt);
  EXPECT_FALSE(spruce.family().find("gpbReprintWhenError")->editable);
  EXPECT_FALSE(spruce.family().find("gpbPrintReprint")->editable);
  // A file that leaves the first detection mode keeps the reprint groups as read.
  ASSERT_EQ(spruce.settings->change("cmbDetectMode", "1"), std::nullopt);
  // Byte 76 holds the reprint group, read here to compare after the write.
  const std::uint8_t reprint = spruce.engine.block()[76];
  const SettingValues before = spruce.family().values();
  SettingValues file;
  file.set("cmbDetectMode", "0");
  // The file flips the reprint group and also sets detection mode 0, which disables that group.
  file.set("gpbReprintWhenError", before.text("gpbReprintWhenError") == "0" ? "1" : "0");
  // assignAll accepts the file and leaves the group disabled; ChangedDisabledSetting reports the
  // disabled control whose value the file changed.
  ASSERT_EQ(spruce.settings->assignAll(file), std::nullopt);
  EXPECT_FALSE(spruce.family().find("gpbReprintWhenError")->editable);
  // vornctl refuses the file by the setting's name; the family writes the group as read.
  EXPECT_EQ(ChangedDisabledSetting(spruce.family(), before, file), "gpbReprintWhenError");
  EXPECT_EQ(spruce.settings->write().outcome, WriteOutcome::Sent);
  // The write still goes through, and byte 76 keeps its read value.
  EXPECT_EQ(spruce.engine.block()[76], reprint);
  // Sycamore shows neither reprint group nor the code page: their bytes are left alone.
  NamedValueFixture sycamore("Sycamore", "T_frmParaSet_Spruce");
  for (const char* control : {"gpbReprintWhenError", "gpbPrintReprint", "cmbCodepage", "txtBTName"}) {
    EXPECT_FALSE(sycamore.family().find(control)->exchanged) << control;
  }
}

TEST(BlockFamilies, PoplarAsksForTheLanguageAgainAndExchangesTheBlockInIt) {
  NamedValueFixture fixture("Poplar", "T_frmParaSet_Poplar");
  // Detection always answers ESC, and the engine is rebuilt from the changed context.
  fixture.context->detectProtocol = [](KeyChannel&) { return kProtocolEsc; };
  fixture.settings = std::make_unique<SettingsEngine>(MakeSettingsFamily("T_frmParaSet_Poplar", *fixture.context),
                                                      fixture.parts.channel);
  fixture.parts.selected.CurProtocolType = kProtocolTspl;
  ASSERT_FALSE(fixture.settings->read().failed);
  // The read replaces the selected TSPL protocol with the detected one.
  EXPECT_EQ(fixture.parts.selected.CurProtocolType, kProtocolEsc);
  EXPECT_EQ(fixture.family().values().text("txtVoltageBetweenLabelGap"), "1.6");
  // 4 V is accepted by change() and written as 3.3 V, 0x1000 stored as 00 10.
  ASSERT_EQ(fixture.settings->change("txtVoltageBetweenLabelGap", "4"), std::nullopt);
  ASSERT_EQ(fixture.settings->write().outcome, WriteOutcome::Sent);
  // Above 3.3 V the field holds 3.3.
  EXPECT_EQ(fixture.engine.block()[62], 0x00);
  EXPECT_EQ(fixture.engine.block()[63], 0x10);
}

TEST(BlockFamilies, OnlyChineseHidesTheLanguageGroupExceptOnYewWhereItIsDisabled) {
  // The extra list names Quince and Yew as only-Chinese models.
  const std::map<std::string, std::string, std::less<>> onlyChinese{{"OnlyChinese", ",Quince,Yew,"}};
  NamedValueFixture quince("Quince", "T_frmParaSet_Quince", onlyChinese);
  // Quince leaves both language rows out of the exchange.
  EXPECT_FALSE(quince.family().find("cmbCodepage")->exchanged);
  EXPECT_FALSE(quince.family().find("cmbInternationalCharacter")->exchanged);
  NamedValueFixture yew("Yew", "T_frmParaSet_Yew", onlyChinese);
  ASSERT_FALSE(yew.settings->read().failed);
  EXPECT_TRUE(yew.family().find("cmbCodepage")->exchanged);
  // Yew still exchanges the code page but disables it.
  EXPECT_FALSE(yew.family().find("cmbCodepage")->editable);
  // A disabled setting goes back as it was read, whatever it was given.
  const std::uint8_t codePage = yew.engine.block()[58];
  const SettingValues read = yew.family().values();
  // Picks a value that differs from the read one.
  const std::string other = read.text("cmbCodepage") == "3" ? "4" : "3";
  ASSERT_EQ(yew.settings->change("cmbCodepage", other), std::nullopt);
  EXPECT_EQ(yew.settings->write().outcome, WriteOutcome::Sent);
  // The disabled code page is written back as read, even though change() accepted another value.
  EXPECT_EQ(yew.engine.block()[58], codePage);
  // A settings file may not change it: vornctl names it.
  SettingValues file;
  file.set("cmbCodepage", other);
  // ChangedDisabledSetting still names the control the file changed.
  EXPECT_EQ(ChangedDisabledSetting(yew.family(), read, file), "cmbCodepage");
}

TEST(BlockFamilies, HazelLeavesTheLanguageByteAloneWithoutTheFunction) {
  NamedValueFixture fixture("Hazel", "T_frmParaSet_Hazel");
  // For the "Hazel" model both the command-language row and the Bluetooth name are inactive.
  EXPECT_FALSE(fixture.family().find("cmbProtocolType")->exchanged);
  EXPECT_FALSE(fixture.family().find("txtBTName")->exchanged);
}

TEST(BlockFamilies, TheAddressFieldsTakeInputOnlyWithAFixedAddress) {
  NamedValueFixture fixture("Quince", "T_frmParaSet_Quince");
  ASSERT_FALSE(fixture.settings->read().failed);
  // Right after the read the address part is editable; the file's DHCP "0" disables it.
  EXPECT_TRUE(fixture.family().find("txtIP4")->editable);
  SettingValues file;
  file.set("cmbDHCP", "0");
  file.set("txtIP4", "99");
  const SettingValues read = fixture.family().values();
  ASSERT_EQ(fixture.settings->assignAll(file), std::nullopt);
  EXPECT_FALSE(fixture.family().find("txtIP4")->editable);
  // vornctl refuses such a file by the field's name; the family itself writes
  // the disabled address as it was read.
  EXPECT_EQ(ChangedDisabledSetting(fixture.family(), read, file), "txtIP4");
  ASSERT_EQ(fixture.settings->write().outcome, WriteOutcome::Sent);
  // The file's 99 does not reach byte 91, which holds 40 after the write, and byte 84 is 0.
  EXPECT_EQ(fixture.engine.block()[84], 0);
  EXPECT_EQ(fixture.engine.block()[91], 40);
}

// A window edits an address part and then chooses DHCP (Spruce: a reprint
// group, then the first detection mode): the control shows what was read
// again and the write goes through with those bytes as read, no refusal.
TEST(BlockFamilies, AControlTheChangeRulesDisableShowsAndWritesWhatWasRead) {
  struct Case {
    const char* model;
    const char* dialog;
    const char* edited;
    // Two values to edit with: the first that differs from what was read.
    const char* editedValues[2];
    const char* rule;
    std::size_t at;
  };
  // The guarded bytes are Ash's txtIP4 at 91, Quince's txtGateway1 at 96 and Spruce's reprint
  // group at 76, each ruled by the list named in rule.
  const Case cases[] = {
      {"Hornbeam", "T_frmParaSet_Ash", "txtIP4", {"77", "78"}, "cmbDHCP", 91},
      {"Quince", "T_frmParaSet_Quince", "txtGateway1", {"123", "124"}, "cmbDHCP", 96},
      {"Spruce BT", "T_frmParaSet_Spruce", "gpbReprintWhenError", {"0", "1"}, "cmbDetectMode", 76},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    NamedValueFixture fixture(c.model, c.dialog);
    ASSERT_FALSE(fixture.settings->read().failed);
    // The rule's list away from its first item and back makes the control editable, then disabled.
    ASSERT_EQ(fixture.settings->change(c.rule, "1"), std::nullopt);
    const std::string read = fixture.family().values().text(c.edited);
    const std::uint8_t byte = fixture.engine.block()[c.at];
    // Using the candidate that differs from the read value makes the edit observable.
    const std::string edited = read == c.editedValues[0] ? c.editedValues[1] : c.editedValues[0];
    // Number fields take input through leave(), as when a typed field is left; the other kinds go
    // through change().
    if (fixture.family().find(c.edited)->kind == SettingKind::Number) {
      fixture.settings->leave(c.edited, edited);
    } else {
      ASSERT_EQ(fixture.settings->change(c.edited, edited), std::nullopt);
    }
    EXPECT_EQ(fixture.family().values().text(c.edited), edited);
    // Back at the first item, the control is disabled and its value returns to what was read.
    ASSERT_EQ(fixture.settings->change(c.rule, "0"), std::nullopt);
    EXPECT_FALSE(fixture.family().find(c.edited)->editable);
    EXPECT_EQ(fixture.family().values().text(c.edited), read);
    const WriteReport report = fixture.settings->write();
    EXPECT_EQ(report.outcome, WriteOutcome::Sent);
    EXPECT_EQ(report.messages, (std::vector<ParaMessage>{{false, "_ParaSet_OK"}}));
    // The write is neither refused nor allowed to change the guarded byte.
    EXPECT_EQ(fixture.engine.block()[c.at], byte);
  }
}

// A field without limits of its own keeps what is typed when left (only an
// empty one becomes "0"); at set, a number its bytes cannot hold is refused
// by the field's caption and nothing is written. 300 was written as 44 (.44).
TEST(BlockFamilies, ANumberItsBytesCannotHoldIsRefusedByNameAndNothingIsWritten) {
  struct Case {
    const char* model;
    const char* dialog;
    const char* field;
    const char* typed;
    const char* refused;  // the range message's caption and limits, or "" when the set goes through
  };
  // Byte-sized address fields stop at 255, while txtLabelMinLength allows 0 to 8191. With the
  // template below, each refusal reads as "caption minimum maximum".
  const Case cases[] = {
      {"Hornbeam", "T_frmParaSet_Ash", "txtIP4", "300", "FormParaSet_118_lblIPAddress 0 255"},
      {"Hornbeam", "T_frmParaSet_Ash", "txtSubnet1", "256", "FormParaSet_118_lblSubnet 0 255"},
      {"Quince", "T_frmParaSet_Quince", "txtGateway2", "1000", "FormParaSet_118_lblDefautGateway 0 255"},
      {"Quince", "T_frmParaSet_Quince", "txtLabelMinLength", "9000", "FormParaSet_118_lblLabelMinLength 0 8191"},
      {"Hornbeam", "T_frmParaSet_Ash", "txtIP4", "255", ""},
      {"Quince", "T_frmParaSet_Quince", "txtLabelMinLength", "8191", ""},
  };
  const auto rangeMessage = [](std::string_view key) -> std::string {
    if (key == "Lang_All_00010021_11") return "{0} {1} {2}";
    return std::string(key);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + "=" + c.typed);
    NamedValueFixture fixture(c.model, c.dialog);
    // The engine is rebuilt so the family uses the replaced text lookup.
    fixture.context->langText = rangeMessage;
    fixture.settings =
        std::make_unique<SettingsEngine>(MakeSettingsFamily(c.dialog, *fixture.context), fixture.parts.channel);
    ASSERT_FALSE(fixture.settings->read().failed);
    // DHCP "1" makes the address fields editable in the dialogs that have them.
    if (fixture.family().find("cmbDHCP") != nullptr) {
      ASSERT_EQ(fixture.settings->change("cmbDHCP", "1"), std::nullopt);
    }
    // leave() keeps an out-of-range number as typed and reports it valid; the refusal comes only
    // at write.
    EXPECT_EQ(fixture.settings->leave(c.field, c.typed), (FieldExit{c.typed, true}));
    EXPECT_EQ(fixture.family().values().text(c.field), c.typed);
    const std::size_t journalBefore = fixture.journalSize();
    const WriteReport report = fixture.settings->write();
    if (std::string(c.refused).empty()) {
      EXPECT_EQ(report.outcome, WriteOutcome::Sent);
      continue;
    }
    EXPECT_EQ(report.outcome, WriteOutcome::Refused);
    EXPECT_EQ(report.messages, (std::vector<ParaMessage>{{true, c.refused}}));
    // The report names the refused field's control.
    EXPECT_EQ(report.field, c.field);
    EXPECT_EQ(fixture.journalSize(), journalBefore);
  }
  // An empty field becomes "0" when it is left.
  NamedValueFixture ash("Hornbeam", "T_frmParaSet_Ash");
  // A field holding only a space becomes "0" when it is left.
  EXPECT_EQ(ash.settings->leave("txtIP4", " "), (FieldExit{"0", true}));
}

// Poplar's gap voltage is checked when the field is left, so the field shows
// what is written: above 3.3 V it becomes 3.3, below 0 it becomes 0.
TEST(BlockFamilies, PoplarsVoltageIsCheckedWhenTheFieldIsLeft) {
  NamedValueFixture fixture("Poplar", "T_frmParaSet_Poplar");
  ASSERT_FALSE(fixture.settings->read().failed);
  const struct {
    const char* typed;
    FieldExit left;
  } cases[] = {
      {"4", {"3.3", true}},     {"3.3", {"3.3", true}},  {"-1", {"0", true}}, {"", {"0", true}},
      {" 2.5 ", {"2.5", true}}, {"abc", {"abc", false}}, {"-", {"-", false}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fixture.settings->leave("txtVoltageBetweenLabelGap", c.typed), c.left) << c.typed;
    EXPECT_EQ(fixture.family().values().text("txtVoltageBetweenLabelGap"), c.left.text) << c.typed;
  }
}

// Hazel's command-language row, inactive, shows no item (its byte is left alone).
TEST(BlockFamilies, HazelsInactiveLanguageRowShowsNoItem) {
  NamedValueFixture fixture("TamarackBT", "T_frmParaSet_Hazel");
  ASSERT_FALSE(fixture.settings->read().failed);
  EXPECT_FALSE(fixture.family().find("cmbProtocolType")->exchanged);
  // Index −1 means no item is selected.
  EXPECT_EQ(fixture.family().values().index("cmbProtocolType"), -1);
}

TEST(BlockFamilies, OnlySpruceKeepsItsDialogOpenAfterAFailedRead) {
  for (const Member& member : kMembers) {
    // Among the listed dialogs, only Spruce's read failure disables Set instead of closing the
    // dialog.
    const bool spruce = std::string(member.dialog) == "T_frmParaSet_Spruce";
    EXPECT_EQ(BlockReadFailureAction(member.dialog),
              spruce ? ReadFailureAction::kDisableSet : ReadFailureAction::kCloseDialog)
        << member.dialog;
  }
}

}  // namespace
}  // namespace vorn
